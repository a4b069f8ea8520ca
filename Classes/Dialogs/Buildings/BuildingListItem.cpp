/*
 * Draws the two kinds of card in the build menu and sends the request that unlocks an ornament. A
 * card is built by init, which copies the row layout and the row's data. The flags for buildable
 * and unlocked are set afterwards, and the setters only store them, so updateInfo has to follow
 * before a change can be seen. Both versions of updateInfo call showBuilding for the common parts
 * and then fill in their own. The unlock button leads through an offer to a callback, which sends
 * the request once the player accepts.
 */
#include "Dialogs/Buildings/BuildingListItem.h"

#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

constexpr float PRESSED_SCALE = 0.9f;
// A next level below this is named in the refusal as the one to reach: 12 picks
// S_NEWBUILDINGNEEDLEVEL_MAXCOUNT, while 1000 picks S_NEWBUILDINGNEEDLEVEL_MAXCOUNT1.
constexpr int UNREACHABLE_LEVEL = 1000;
constexpr const char* GREY_BACKGROUND = "ui_b_bg2.png";

// Tests the level first, so a type that the player's level still bars reports that level and not
// its count limit. Call it only for a row that cannot be built, as it has no answer for the other
// case.
std::string whyNotBuildable(const _BuildInfo& row) {
    const GameData* data = GameData::getInstance();
    if (!data->canBuild_checklevel(row.id)) return LStrings::format("S_NEWBUILDINGNEEDLEVEL", row.needLevel);
    const int level = data->canBuildNextLevel(row.id);
    return LStrings::format(
        level < UNREACHABLE_LEVEL ? "S_NEWBUILDINGNEEDLEVEL_MAXCOUNT" : "S_NEWBUILDINGNEEDLEVEL_MAXCOUNT1", level);
}

// The first frame that exists wins, so the show picture goes before the idle frame. When neither
// exists, the image keeps what it had.
void showPicture(Image* image, const _BuildInfo& row) {
    if (!image) return;
    for (const std::string& frame :
         {format("building_show_%d.png", row.showId), format("build%d_idle_0_0.png", row.artId)})
        if (frames().exists(frame)) return image->setFrame(frame);
}

/// The node that the dialog around `node` was shown on.
Node* layerOfDialogAround(Node* node) {
    while (node && !dynamic_cast<Dialog*>(node)) node = node->parent();
    // Null when no dialog encloses the node, or when that dialog has no parent.
    return node ? node->parent() : nullptr;
}

}  // namespace

// The row is checked before setInfo, which dereferences it. The content is centred so that the
// press effect shrinks it about its middle. Nothing is drawn here, because the flags are not yet
// known.
bool BuildingCard::init(const Widget* rowLayout, const _BuildInfo* row) {
    m_content = dynamic_cast<Panel*>(cloneOf(rowLayout));
    if (!m_content || !row) return false;
    setTouchEnabled(true);
    setSize(m_content->size());
    m_content->setAnchor(CENTER);
    m_content->setPosition(size().center());
    addChild(m_content);
    Dialog::setTextStyle(m_content);
    setInfo(row);
    setTag(row->id);
    return true;
}

// The content gives way, so that the card keeps its box under the finger and its place in the list.
void BuildingCard::onPressChanged() { m_content->setScale(isPressed() ? PRESSED_SCALE : 1); }

// Reads m_info and m_canBuild, so both must be set before. The reason is worked out only for a
// card that cannot be built, and a buildable one gets an empty text.
void BuildingCard::showBuilding(const std::string& background) {
    setName(format("dlg_build_item_%d", m_info.id));
    m_content->setFrame(background);
    const Widgets card(m_content);
    card.setText("title", LStrings::get(m_info.name))
        .setNumber("get1", m_info.wood)
        .setNumber("get2", m_info.stone)
        .setNumber("get3", m_info.steel)
        .setText("updateinfo", m_canBuild ? "" : whyNotBuildable(m_info));
    showPicture(card.get<Image>("img"), m_info);
}

// The count compares what stands with what is allowed: two built of five allowed reads "2/5".
void BuildingListItem::updateInfo() {
    showBuilding(m_canBuild ? "ui_b_bg.png" : GREY_BACKGROUND);
    const GameData* data = GameData::getInstance();
    const size_t built = data->m_station.getBuildDataListWithType(m_info.id).size();
    const Widgets card(m_content);
    card.setText("desc", LStrings::get(m_info.shortDesc))
        .setVisible("info", m_canBuild)
        .setVisible("updateinfo", !m_canBuild)
        .setText("needtimenumb", Common::getTimeString(m_info.buildTime))
        .setNumber("get0", m_info.gold)
        .setText("build_canbuildcount", format("%d/%d", built, data->canBuildCount(m_info.id)));
    if (auto* picture = card.get<Image>("img")) {
        picture->setGrey(!m_canBuild);
        // It has the card's width to itself while the figures beside it are hidden.
        if (!m_canBuild) picture->setPosition({size().width / 2, picture->position().y});
    }
}

// A locked card counts as on offer even when m_canBuild is false, so it keeps its coloured
// background and figures under the lock panel. Only an unlocked card that cannot be built turns
// grey and shows the reason.
void BuildingListItem_needunlock::updateInfo() {
    const bool onOffer = m_canBuild || !m_unlocked;
    showBuilding(onOffer ? "ui_b_bg4.png" : GREY_BACKGROUND);
    Widgets(m_content)
        .setText("desc", LStrings::get(m_info.desc))
        .setText("shortdesc", LStrings::get(m_info.shortDesc))
        .setVisible("info", onOffer)
        .setVisible("updateinfo", !onOffer)
        .setVisible("panel_lock", !m_unlocked)
        .setNumber("get0", m_info.needHeart)
        .setVisible("need_heart", m_info.needHeart > 0)
        .setNumber("txt_unlockgamegold", m_info.gameGold)
        .onSilentTap("btn_unlock", [this](Widget* sender) { onBtnClick(sender); });
}

void BuildingListItem_needunlock::onBtnClick(Widget* sender) {
    if (sender->name() == "btn_unlock") doUnlock();
}

// Not on the list, which would clip the offer to its own strip.
void BuildingListItem_needunlock::doUnlock() {
    // The callback carries just the type's id and is static, so the answer can arrive after this
    // card has gone.
    DialogUseGold::showShared(layerOfDialogAround(this), m_info.gameGold, true,
                              LStrings::get("S_UNLOCKBUILDING_USEGAMEGOLD"), LStrings::get("S_TITLE_INFO"),
                              std::bind_front(onUseGameGoldUnlockBuilding, m_info.id));
}

// Any other result sends nothing. The card itself stays locked here until setUnlocked and
// updateInfo are called.
void BuildingListItem_needunlock::onUseGameGoldUnlockBuilding(int type, int result) {
    if (result == DialogUseGold::ACCEPTED) GameNetMessage::getInstance()->reqUnlockBuild(type);
}
