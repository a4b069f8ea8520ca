#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::ease {
namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

float sineIn(float t) { return 1 - std::cos(t * PI / 2); }

float sineOut(float t) { return std::sin(t * PI / 2); }

float sineInOut(float t) { return (1 - std::cos(t * PI)) / 2; }

float backIn(float t) {
    constexpr float PULL = 1.7f;  // backs up by about a tenth of the way
    return t * t * (t + PULL * (t - 1));
}

float backOut(float t) { return 1 - backIn(1 - t); }

float bounceOut(float t) {
    // A fall of one time unit, then three hops, each half as long and a quarter as high as the one before.
    float time = t * 2.75f, halfHop = 1;
    while (time > halfHop && halfHop > 0.125f) {
        time -= halfHop * 1.5f;
        halfHop /= 2;
    }
    return 1 - halfHop * halfHop + time * time;
}

float bounceInOut(float t) { return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2; }

Easing powerIn(float exponent) {
    return [exponent](float t) { return std::pow(t, exponent); };
}

Easing powerOut(float exponent) {
    return [exponent](float t) { return 1 - std::pow(1 - t, exponent); };
}

Easing elasticOut(float period) {
    return [period](float t) { return 1 - std::exp2(-10 * t) * std::cos(t * 2 * PI / period); };
}

}  // namespace engine::ease
