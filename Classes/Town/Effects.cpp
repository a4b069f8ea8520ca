/*
 * Draws the short-lived effects of the town map: one-shot animations, damage numbers, rising gains
 * and a gunner's shot. Numbers and gains run on actions that end by removing their node, whereas a
 * Bomb is stepped by effectManager until isDone. The bomb goes through flight, explosion and
 * damage in that order; m_arrived ends the flight and m_done the whole. Each effect is listed with
 * its home, so that a layer which leaves can drop its own and let the others run on.
 */
#include "Town/Effects.h"

#include <algorithm>

#include "Common/LStrings.h"
#include "Town/Animal.h"
#include "engine/action/Actions.h"
#include "engine/core/Forever.h"

using namespace engine;

namespace {

constexpr Vec2 BOTTOM_MIDDLE{0.5f, 0};

constexpr int MOST_ICONS = 6;
constexpr float ICON_SECONDS = 0.6f, ICON_GAP_SECONDS = 0.2f, GAIN_FADE_SECONDS = 0.15f;
constexpr Vec2 GAIN_RISE{0, 120};
constexpr float ICON_SCALE = 0.6f;  // at the size that the dialogs need, the stack would drown its number

constexpr float BOMB_SPEED = 10000;  // points per second
constexpr int EFFECT_ORDER = 10000;

Action* fadeAfter(float wait, float seconds) { return act::sequence({act::delay(wait), act::fadeOut(seconds)}); }

Action* riseAndVanish(float seconds, float fadeDelay) {
    // With 0.6 seconds and no fade delay, the fade waits 0.45 seconds and takes 0.15, so it ends
    // together with the rise.
    return act::together({fadeAfter(fadeDelay + seconds - GAIN_FADE_SECONDS, GAIN_FADE_SECONDS),
                          act::sequence({act::moveBy(seconds, GAIN_RISE), act::removeSelf()})});
}

}  // namespace

void playOnce(const std::string& name, Vec2 point, Node& parent, int zOrder) {
    SimpleAnim* animation = SimpleAnim::createWithAnimName(name, false);
    if (!animation) return;
    animation->setPosition(point);
    parent.addChild(animation, zOrder);
}

// BloodEffect

bool BloodEffect::init(int value) {
    if (!Text::init(std::to_string(value), 24, Color::rgb(0xFF0000))) return false;
    setFont(LStrings::getFontName());
    setOutline(WHITE, 1);  // red alone is lost on grass
    setAnchor(BOTTOM_MIDDLE);
    return true;
}

void BloodEffect::onEnter() {
    Text::onEnter();
    // The start is read on entering, so the position must be set before the number is added to its
    // parent.
    const Vec2 start = position();
    m_age = 0;
    setScale(0.5f);
    const auto pop = [this](float progress) {
        m_age = POP_SECONDS * progress;
        setScale(0.5f + 0.5f * progress);
    };
    const auto rise = [this, start](float progress) {
        m_age = POP_SECONDS + RISE_SECONDS * progress;
        setPosition(start + risenBy(m_age));
    };
    // The pop takes 0.2 seconds and the rise 0.8. The fade waits 0.5 of the rise and takes 0.3, so
    // it too ends at LIFE, when the node removes itself.
    run(act::sequence({act::tween(POP_SECONDS, pop),
                       act::together({act::tween(RISE_SECONDS, rise), fadeAfter(0.5f, 0.3f)}), act::removeSelf()}));
}

// At an age of 0.6 half of the rise is done, which gives 75 points. During the pop the result is
// 0, and after LIFE it stays at 150.
Vec2 BloodEffect::risenBy(float age) { return {0, RISE * std::clamp((age - POP_SECONDS) / RISE_SECONDS, 0.f, 1.f)}; }

Rect BloodEffect::areaFrom(Vec2 start, float age) const {
    if (age >= LIFE) return {};
    const Rect text = textRect();
    // A position says where the anchor is, so the anchor's offset is taken off to get from there
    // to the node's corner.
    const Vec2 anchorPoint{size().width * anchor().x, size().height * anchor().y};
    return {start + risenBy(age) + text.origin - anchorPoint, text.size};
}

// GetItemEffect

bool GetItemEffect::init(const std::string& spriteFrameName, int count, float delay) {
    if (count < 1) return false;
    const int icons = std::min(count, MOST_ICONS);
    // A count of 9 shows six icons and "+9". The icons start 0.2 seconds apart, so the last starts
    // after 1.0 and ends after 1.6, which is also how long the label rises.
    const float seconds = ICON_SECONDS + ICON_GAP_SECONDS * (icons - 1);
    for (int i = 0; i < icons; ++i) addIcon(spriteFrameName, delay + ICON_GAP_SECONDS * i);
    addLabel(count, delay, seconds);
    run(act::sequence({act::delay(delay + seconds), act::removeSelf()}));
    return true;
}

// The box is taken from the children where they are now, and the full rise is added on top. It
// must therefore be asked for before they move, or the part already risen would count twice.
Rect GetItemEffect::reach() const {
    float left = 0, right = 0, bottom = 0, top = 0;
    for (const Node* child : children()) {
        const Rect box = child->bounds();
        left = std::min(left, box.left());
        right = std::max(right, box.right());
        bottom = std::min(bottom, box.bottom());
        top = std::max(top, box.top());
    }
    return {{left, bottom}, {right - left, top - bottom + GAIN_RISE.y}};
}

void GetItemEffect::addIcon(const std::string& spriteFrameName, float delay) {
    Sprite* icon = make<Sprite>(spriteFrameName);
    if (!icon) return;
    icon->setAnchor(BOTTOM_MIDDLE);
    icon->setScale(ICON_SCALE);
    icon->setVisible(false);
    addChild(icon);
    icon->run(act::sequence({act::delay(delay), act::show(), riseAndVanish(ICON_SECONDS, 0)}));
}

void GetItemEffect::addLabel(int count, float delay, float seconds) {
    Text* label = make<Text>(format("+%d", count), 28);
    label->setAnchor(BOTTOM_MIDDLE);
    label->setOutline(BLACK, 1);
    addChild(label);
    label->run(riseAndVanish(seconds, delay));
}

// Bomb

Bomb* Bomb::createWithAnimationID(int unused, int animation, Animal* target, int damage) {
    Bomb* bomb = construct<Bomb>();
    return bomb->initWithAnimationID(unused, animation, target, damage) ? bomb : nullptr;
}

bool Bomb::initWithAnimationID(int, int animation, Animal* target, int damage) {
    if (!target) return false;
    m_animation = animation;
    m_target = target;
    m_damage = damage;
    m_targetPoint = target->position();
    return true;
}

void Bomb::updateEff(float dt) {
    if (m_arrived) return;
    const Vec2 way = m_targetPoint - position();
    // A step that would reach or pass the point lands exactly on it. At a dt of 0.016 a step is
    // 160 points, so a way of 100 is finished at once. A way of zero ends here too and is never
    // normalized.
    m_arrived = way.length() <= BOMB_SPEED * dt;
    setPosition(m_arrived ? m_targetPoint : position() + way.normalized() * (BOMB_SPEED * dt));
    if (m_arrived) moveToTargetDoneCallback();
}

void Bomb::moveToTargetDoneCallback() {
    Animation* explosion = AnimUtils::getEffect(format("effect%d_anim", m_animation));
    Sprite* sprite = explosion ? make<Sprite>(explosion->frames.front().get()) : nullptr;
    // With no explosion to play the shot ends here, without damage; otherwise it would stay in the
    // manager's list for good.
    if (!sprite) {
        m_done = true;
        return;
    }
    addChild(sprite);
    sprite->run(act::sequence({act::animate(explosion), act::call([this] { boomAnimDoneCallBack(); })}));
}

void Bomb::boomAnimDoneCallBack() {
    // A unit of a battle that is being left may still shoot, into the next map: only a target on the same map is hurt.
    if (m_target->m_anim && m_target->m_anim->parent() == parent()) m_target->damage(m_damage);
    m_done = true;
}

// effectManager

effectManager* effectManager::getInstance() { return &forever<effectManager>(); }

void effectManager::setParent(Node* parent) {
    // This happens before the new parent is set, because forget clears m_parent. Setting the same
    // parent again also drops its effects.
    if (m_parent) forget(m_parent);
    m_parent = parent;
}

void effectManager::forget(const Node* home) {
    if (!home) return;
    if (home == m_parent) m_parent = nullptr;
    for (const Running& gone : m_effects)
        if (gone.home == home) gone.shown->removeFromParent();
    std::erase_if(m_effects, [home](const Running& running) { return running.home == home; });
}

void effectManager::addEffect(effect* added, Node* home) {
    if (!home) home = m_parent;
    m_effects.push_back({added, home});
    if (home) home->addChild(added, EFFECT_ORDER);
}

void effectManager::updateEffect(float dt, const Node* home) {
    // An index and a fresh size are used because a step may add effects and move the list's
    // storage. Those added are still reached in this same pass.
    for (size_t i = 0; i < m_effects.size(); ++i) {
        if (home && m_effects[i].home && m_effects[i].home != home) continue;
        const RefPtr<effect> running = m_effects[i].shown;  // the list may grow as it steps
        running->updateEff(dt);
        if (running->isDone()) running->removeFromParent();
    }
    // Finished effects are erased only after the loop, so that no index shifts while it runs.
    std::erase_if(m_effects, [](const Running& running) { return running.shown->isDone(); });
}
