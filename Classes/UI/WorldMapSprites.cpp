/*
 * Builds the pictures that stand on the world map: towns with a badge for their state, and pins of
 * suggested friends. A town's setters store a value and build the badge afresh from a shared
 * template, which is loaded on first need. The time on a held town's badge is worked out from the
 * records in GameData and the guard settings in GameCfg.
 */
#include "UI/WorldMapSprites.h"

#include <algorithm>
#include <limits>

#include "Common/Common.h"
#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/Dialog.h"
#include "engine/action/Actions.h"
#include "engine/core/Forever.h"

using namespace engine;

namespace {

struct BadgeTemplates {
    RefPtr<Widget> layout;
};

constexpr int WELL_PROTECTED = 9;  // from here on the shield is green
// Stays 60 below the largest int, so that guardTimeText can add 59 for rounding up without
// overflow.
constexpr int MOST_SECONDS = std::numeric_limits<int>::max() - 60;

constexpr Vec2 BOUNCE_RISE{0, 25};
constexpr Vec2 BOUNCE_STRETCH{1.3f, 1.4f};
constexpr float RISE_SECONDS = 0.1f;
constexpr float FALL_SECONDS = 0.6f;
constexpr float FALL_PERIOD = 0.4f;

constexpr Vec2 BOTTOM_MIDDLE{0.5f, 0};
constexpr float NAME_FONT_SIZE = 24;
constexpr float NAME_GAP = 10;
constexpr Color NAME_OUTLINE{43, 33, 24};
constexpr const char* NAME_TAG = "ui_toast.png";
constexpr float NAME_TAG_PADDING = 8;

}  // namespace

std::string worldMapFrame(int type) { return format("ui_map_t_%d.png", type); }

RefPtr<Widget>& Town::WorldMapTownMenuModle = forever<BadgeTemplates>().layout;

bool Town::init(int id, int type) {
    m_id = id;
    setName(format("town_%d", id));
    // No badge exists yet after this; the first call of a state, protect or monster setter makes
    // it.
    return Sprite::init(worldMapFrame(type));
}

void Town::setTownName(const std::string& nameKey) {
    m_name = nameKey;
    initNameLabel();
}

void Town::setMonId(int monId) {
    m_monId = monId;
    initStateIcon();
}

void Town::setProtect(int protect) {
    m_protect = protect;
    initStateIcon();
}

void Town::setState(int state) {
    m_state = state;
    initNameLabel();
    initStateIcon();
}

void Town::initStateIcon() {
    // The old badge goes before its pointer is overwritten; otherwise it would stay on the town
    // beneath the new one.
    removeChild(m_stateIcon);
    m_stateIcon = m_id == HOME_ID ? nullptr : makeBadge();
    if (!m_stateIcon) return;
    m_stateIcon->setAnchor(CENTER);
    m_stateIcon->setPosition(size().center());
    addChild(m_stateIcon);
}

int guardSecondsLeft(int townId) {
    const GameData& data = *GameData::getInstance();
    const auto record = data.m_towns.find(townId);
    // A town without a record and one with no rounds of guard both count as unguarded.
    if (record == data.m_towns.end() || record->second.protect < 1) return 0;
    // The guard lasts so many rounds of tax from the start of the round now running.
    const int64_t ends = int64_t{record->second.extraValue} +
                         int64_t{record->second.protect} * GameCfg::getInstance()->m_guard.roundSeconds;
    return static_cast<int>(std::clamp<int64_t>(ends - GameData::getTimeSecondNow(), 0, MOST_SECONDS));
}

std::string guardTimeText(int townId) {
    const int seconds = guardSecondsLeft(townId);
    if (seconds < 1) return LStrings::get("S_TOWNTIPS_NO_GUARD");
    // An hour or more counts down by the minute, and never shows less than is left.
    constexpr int HOUR = 3600;
    constexpr int MINUTE = 60;
    // Rounds up to full minutes: 3661 becomes 3720, while 3600 stays 3600. Below an hour the
    // seconds pass unchanged.
    return Common::getTimeString(seconds < HOUR ? seconds : (seconds + MINUTE - 1) / MINUTE * MINUTE);
}

Widget* Town::makeBadge() const {
    // States beyond TOWN_HELD carry no badge, while negative ones share "menu0" with state 0.
    if (m_state > TOWN_HELD) return nullptr;
    if (!WorldMapTownMenuModle) {
        WorldMapTownMenuModle = loadLayout("worldmenu.csb");
        // Styled once on the template, before any badge is cloned from it.
        Dialog::setTextStyle(WorldMapTownMenuModle);
    }
    Widget* badge = cloneOf(Widgets(WorldMapTownMenuModle).get(format("menu%d", std::max(m_state, 0))));
    if (m_state == TOWN_MONSTERS) Widgets(badge).setNumber("txt_num", m_monId);
    if (m_state == TOWN_HELD) {
        Widgets(badge)
            .setVisible("txt_protect_ok", m_protect >= WELL_PROTECTED)
            .setVisible("txt_protect_low", m_protect < WELL_PROTECTED)
            .setText("txt_protect", guardTimeText(m_id));
    }
    return badge;
}

bool Town::hitTest(const Vec2& point) { return Common::hitTestOfNode(this, point, false); }

void Town::onClick() {
    const Easing spring = ease::elasticOut(FALL_PERIOD);
    // The two moves are relative and cancel out, 25 up and 25 down, so the town lands where it
    // stood. The scale ends at exactly 1, whatever it was before.
    run(act::sequence({
        act::together({act::moveBy(RISE_SECONDS, BOUNCE_RISE), act::scaleTo(RISE_SECONDS, BOUNCE_STRETCH)}),
        act::together(
            {act::moveBy(FALL_SECONDS, BOUNCE_RISE * -1)->eased(spring), act::scaleTo(FALL_SECONDS, 1)->eased(spring)}),
    }));
    MusicManager::getInstance()->playEff("down");
}

bool NewFriendShow::init(int playerId, const std::string& name) {
    m_playerId = playerId;
    m_name = name;
    if (!Sprite::init("ui_map_player.png")) return false;
    setName(format("player_%d", playerId));
    setAnchor(BOTTOM_MIDDLE);

    m_label = make<Text>(name, NAME_FONT_SIZE, WHITE);
    m_label->setOutline(NAME_OUTLINE, 2);
    m_label->setAnchor(BOTTOM_MIDDLE);
    m_label->setAlign({0.5f, 0.5f});
    m_label->setPosition({size().width / 2, size().height + NAME_GAP});
    // A pin may land on a town's badge, so the name stands on a tag of its own that hides what is under it.
    m_tag = make<Image>(NAME_TAG);
    // The tag is added before the label, so that the words are drawn over it.
    addChild(m_tag);
    addChild(m_label);
    // Comes last because it sizes the tag from the label, and so needs both of them.
    showAsked(false);
    return true;
}

void NewFriendShow::showAsked(bool asked) {
    m_label->setText(asked ? m_name + "\n" + LStrings::get("S_NEWFRIEND_SENT") : m_name);
    // The text must be laid out before it is measured, or the tag would be fitted to the previous
    // words.
    m_label->layout();
    const Rect words = m_label->textRect();
    // The padding is 8 at each side but 4 above and below: words of 100 by 30 get a tag of 116 by
    // 38.
    m_tag->setSize({words.size.width + 2 * NAME_TAG_PADDING, words.size.height + NAME_TAG_PADDING});
    m_tag->setPosition(m_label->position() + Vec2(0, words.center().y));
}
