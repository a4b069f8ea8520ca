/*
 * Keeps the pictures that make up a walker: body, shadow or selection ring, health bar, healing
 * mark, name and speech. They are separate nodes in the render layer, not children of the unit, so
 * each has to be moved, reordered and faded along with it. addCompanion puts a new one into the
 * layer and marks the position as dirty; doSetPos then stacks bar, name and speech upwards from
 * the head. Code that needs a picture in place at once calls doSetPos itself.
 */
#include "Common/Common.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Dialogs/Framework/SmallWidgets.h"
#include "Town/Animal.h"

using namespace engine;

namespace {

constexpr int UNPLACED_ORDER = 30000;
constexpr int FIRST_FACING = 1;
constexpr Vec2 BOTTOM_LEFT{0, 0}, BOTTOM_MIDDLE{0.5f, 0};

constexpr const char* SHADOW = "ui_shadow.png";
constexpr const char* SELECTION_RING = "ui_unit_selected.png";
constexpr float HEAL_MARK_SECONDS = 3;
constexpr Vec2 HEAL_MARK_OFFSET{-15, 0};  // from the bar's lower left corner

constexpr int NAME_SIZE = 24, SPEECH_SIZE = 22;
constexpr float NAME_SCALE = 0.75f;  // or a crowd would be all names
constexpr float NAME_GAP = 2;
constexpr Color FARMER_NAME{0, 255, 0}, FIGHTER_NAME{255, 255, 0};

/// Null for a role that attacks in silence.
const char* attackSoundOf(int roleId) {
    const auto isOneOf = [roleId](auto... ids) { return ((roleId == ids) || ...); };
    if (isOneOf(1, 2, 5, 10000, 10005, 10006)) return "e1";
    if (isOneOf(3, 4, 6, 8, 9, 10, 10001, 10002, 10004, 10007, 10008, 10009, 10010, 10011, 10012)) return "e2";
    if (isOneOf(7, 10003)) return "e3";
    if (isOneOf(101, 121)) return "101-121";
    return roleId == 10013 ? "10013" : nullptr;
}

Text* outlinedText(const std::string& text, int size, Color color, Color outline) {
    return UIHelper::createText(text, size, color, true, outline, LStrings::getFontName());
}

}  // namespace

template <class T>
T* Animal::addCompanion(T* node, Vec2 anchor) {
    if (!node) return nullptr;
    node->setAnchor(anchor);
    // A new picture takes the body's order, or the unit's own while there is no body.
    getRenderLayer()->addChild(node, m_anim ? m_anim->zOrder() : zOrder());
    m_posDirty = true;
    return node;
}

// The body

void Animal::setDefaultAnim() { setAnim(format("hum%d", m_animId)); }

// Asking for the present family changes nothing, so the running act is not cut off. For a frame
// 200 high whose drawn part ends at 160, the body height is 160 - 100 = 60.
void Animal::setAnim(const std::string& name) {
    if (m_anim && m_anim->m_name == name) return;
    // Read before the body is replaced, so that the new one keeps its place among the other map
    // objects.
    const int order = m_anim ? m_anim->zOrder() : UNPLACED_ORDER;
    m_anim = addCompanion(AnimBase::createAnimBase(name, DIR_MODE_TWO, 0), CENTER);
    // Without a body, isActDone is true, so acts count as finished at once instead of holding the
    // unit in their state.
    if (!m_anim) return;
    m_anim->setDir(FIRST_FACING);
    m_anim->setZOrder(order);
    // The feet are in the middle of the frame. Measured once, so that the bar does not bob with every pose.
    m_bodyHeight = m_anim->drawnRect().top() - m_anim->size().height / 2;
}

void Animal::addShadow() {
    m_shadow = addCompanion(make<Sprite>(SHADOW), CENTER);
    if (m_shadow) m_shadow->setZOrder(m_shadow->zOrder() - 1);
}

// The speech is left alone here; leaveMap ends it.
void Animal::removeBody() {
    m_anim = nullptr;
    m_shadow = nullptr;
    m_healAnim = nullptr;
    m_nameText = nullptr;
    // Also clears the flag, so that a later updateBlood does not build the bar anew.
    setShowBlood(false);
}

void Animal::setOpacity(int opacity) {
    // The healing mark is not in the list and keeps its own opacity.
    for (Node* picture : std::initializer_list<Node*>{m_anim, m_sayText, m_shadow, m_nameText, m_bloodBg, m_bloodBar}) {
        if (picture) picture->setOpacity(opacity);
    }
}

bool Animal::hitTest(const Vec2& worldPoint) {
    const auto onLabel = [&](Text* label) {
        // A label that has faded out entirely no longer catches the pointer.
        return label && label->isShown() && label->opacity() > 0 && Common::hitTestOfNode(label, worldPoint, false);
    };
    return bodyHit(worldPoint) || onLabel(m_sayText) || onLabel(m_nameText);
}

bool Animal::bodyHit(const Vec2& worldPoint) const { return Common::hitTestOfNode(m_anim, worldPoint, false); }

// What it carries about

void Animal::setShowBlood(bool show) {
    // On a real change the old bar goes first. When switched on, updateBlood builds a new one;
    // when switched off, it returns at once.
    if (std::exchange(m_showBlood, show) == show) return;
    m_bloodBg = nullptr;
    m_bloodBar = nullptr;
    m_posDirty = true;
    updateBlood();
}

void Animal::updateBlood() {
    if (!m_showBlood) return;
    if (!m_bloodBar) {
        // Chosen only when the bar is built, so m_isOwnRole must be set before the bar is first
        // shown.
        const char* fill = m_isOwnRole ? "ui_battle_blood2.png" : "ui_battle_blood1.png";
        m_bloodBg = addCompanion(make<Sprite>("ui_battle_blood0.png"), BOTTOM_LEFT);
        m_bloodBar = addCompanion(make<Progress>(fill), BOTTOM_LEFT);
    }
    // 30 of 120 points fill 25 per cent. A maximum of 0 is skipped, as it would divide by zero.
    // setHPMAX does not come through here, so a new maximum shows with the next setHP, hit or
    // healing.
    if (m_bloodBar && m_hpMax > 0) m_bloodBar->setPercent(static_cast<float>(m_hp) / m_hpMax * 100);
}

void Animal::showHealMark() {
    // Another treatment while the mark is up does not prolong its three seconds.
    if (m_healAnim) return;
    m_healAnim = addCompanion(HeartbeatAnim::createWithSpriteFrameName("ui_jiaxue.png"), CENTER);
    m_healTime = HEAL_MARK_SECONDS;
    doSetPos();  // now: a gunner or a doctor does not get round to it in the middle of an act
}

void Animal::updateMarks(float dt) {
    if (m_healAnim && (m_healTime -= dt) <= 0) m_healAnim = nullptr;
    // The frame is changed only when the selection has changed, not at each update.
    if (m_shadow && std::exchange(m_ringShown, m_selected) != m_selected) {
        m_shadow->setFrame(m_selected ? SELECTION_RING : SHADOW);
    }
}

void Animal::setRoleName(const std::string& name) {
    m_posDirty = true;
    if (name.empty() || m_subType == RoleClass::Dog) {
        m_nameText = nullptr;
    } else if (m_nameText) {
        m_nameText->setText(name);
    } else {
        // The colour is picked on creation, and later calls change only the text. The subtype must
        // therefore be set before the first name.
        m_nameText = addCompanion(outlinedText(name, NAME_SIZE, getRoleNameColor(), BLACK), BOTTOM_MIDDLE);
        m_nameText->setScale(NAME_SCALE);
    }
}

Color Animal::getRoleNameColor() const {
    if (m_subType == RoleClass::Farmer) return FARMER_NAME;
    return m_subType == RoleClass::Doctor ? WHITE : FIGHTER_NAME;
}

void Animal::say(const std::string& text, Color color, Color outline) {
    m_sayText = text.empty() ? nullptr : addCompanion(outlinedText(text, SPEECH_SIZE, color, outline), BOTTOM_MIDDLE);
    // Placed at once, so the words do not appear elsewhere until the next positioning.
    doSetPos();
}

void Animal::doSetPos() {
    m_anim.moveTo(position());
    m_shadow.moveTo(position());

    // With the unit at height 100, a body of 60, a bar of 8 and a name 18 high, the bar stands at
    // 160, the name at 168 and the speech at 188. Without a bar its size counts as 0, and the name
    // and speech sink by 8.
    const Vec2 head = position() + Vec2(0, m_bodyHeight);
    const Size bar = m_bloodBg ? m_bloodBg->size() : Size();
    const Vec2 barCorner = head - Vec2(bar.width / 2, 0);
    m_bloodBg.moveTo(barCorner);
    m_bloodBar.moveTo(barCorner);
    m_healAnim.moveTo(barCorner + HEAL_MARK_OFFSET);

    m_nameText.moveTo(head + Vec2(0, bar.height));
    m_sayText.moveTo(aboveName());
}

Vec2 Animal::aboveName() const {
    Vec2 top = position() + Vec2(0, m_bodyHeight);
    if (m_bloodBg) top.y += m_bloodBg->size().height;
    if (m_nameText) top.y += m_nameText->bounds().size.height + NAME_GAP;
    return top;
}

void Animal::updateOrder(bool logical) {
    Unit::updateOrder(logical);
    // One below the unit, so that the shadow or ring stays under the feet.
    m_shadow.reorder(zOrder() - 1);
    for (Node* mark : std::initializer_list<Node*>{m_bloodBg, m_bloodBar, m_sayText, m_healAnim, m_nameText}) {
        if (mark) mark->setZOrder(zOrder());
    }
}

// Sounds

void Animal::playAttackEffect() {
    const char* sound = attackSoundOf(m_roleId);
    // Prowlers at the fence make no attack sound, whatever their role.
    if (sound && !m_isAttackMon) MusicManager::getInstance()->playEff(sound);
}

void Animal::playCheer1Effect() { MusicManager::getInstance()->playEff("clickpeople"); }
