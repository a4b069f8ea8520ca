#pragma once

#include <functional>

namespace engine {

/// Maps the share of the time that has passed to the share of the way.
using Easing = std::function<float(float)>;

namespace ease {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float bounceOut(float t);
float bounceInOut(float t);
Easing powerIn(float exponent);
Easing powerOut(float exponent);
Easing elasticOut(float period = 0.3f);
}  // namespace ease

}  // namespace engine
