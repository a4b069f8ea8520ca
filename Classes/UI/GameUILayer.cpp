/*
 * Builds the town HUD from its layout and keeps it up to date while it is in the scene. `init`
 * must succeed first, since it finds the widgets that the other methods use unchecked. Every bound
 * button reports to `btn1_ontouch`, which offers the sender to each topic's handler, and the
 * handler that knows the pointer acts. `onEnter` starts the event listening, the first fill of
 * data and a tick each second, and `onExit` cancels what was scheduled.
 */
#include "UI/GameUILayer.h"

#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Dialogs/Framework/Dialog.h"
#include "Net/GameNetMessage.h"
#include "Scenes/OptionDlg.h"
#include "UI/AlertBar.h"
#include "UI/TalkManager.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

// Seconds after entering during which the world map button stays disabled.
constexpr float WORLD_MAP_DELAY = 1.5f;
// Seconds after entering before `preloadAchieve` runs, which keeps it out of the work done on
// entry.
constexpr float ACHIEVE_DELAY = 5;

}  // namespace

bool GameUILayer::init(MainScene* scene) {
    if (!initWithLayout("ui/MainUI.csb")) return false;
    m_mainScene = scene;
    m_canBuildTimeline = Timeline::load("ui/ui_ld.csb");
    // Looked up as optional, so it may be null: `updateS` tests it before writing.
    m_textPing = ui().optional().get<Text>("text_ping");
    m_textHouse = ui().get<Text>("text_house");
    m_chatNode = ui().get("node_mb");
    m_chatRowModel = ui().get("p_chatmsg");
    // The RefPtr keeps the row alive once it is off the tree, where its parent no longer holds it.
    m_chatRowModel->removeFromParent();
    m_expBar->setVisible(false);
    bindButtons();
    makeAlertBar();

    // `gates` copies the button pointers, so `bindButtons` has to come before this. Reaching the
    // level is enough: a gate of 5 shows its button at level 5 and hides it at 4.
    for (const auto [button, level] : gates()) button->setVisible(playerLevel() >= level);
    // These have no gate and start hidden at whatever level the player is.
    for (Widget* notYet : {m_btnTreatment, m_btnAd, m_taskPanel}) notYet->setVisible(false);
    m_taskPanel->setTag(0);
    m_btnWorldMap->setEnabled(false);
    updateUsableItemMark();
    showFriendNews(GameData::getInstance()->m_hasNewFriendMsg);  // its event comes only with a change
    showRaidMark();
    return true;
}

void GameUILayer::bindButtons() {
    m_btnBuild = bindButton("btn_build");
    m_btnSurvivors = bindButton("btn_survivors");
    m_btnWorldMap = bindButton("btn_worldmap");
    m_btnTreatment = bindButton("btn_treatment");
    m_btnShop = bindButton("btn_shop");
    m_btnAd = bindButton("btn_ad");
    m_btnFuben = bindButton("btn_fb");
    m_taskPanel = bindButton("p_task");
    m_btnOption = bindButton("btn_option");
    m_btnBox = bindButton("btn_box");
    m_btnHelp = bindButton("btn_help");
    m_btnFriends = bindButton("btn_friends");
    m_btnHero = bindButton("btn_hero");
    m_btnTop100 = bindButton("btn_top100");
    m_btnAddGameGold = bindButton("btn_addGameGold");
    m_btnResPack = bindButton("btn_respack");
    m_btnAchieve = bindButton("btn_achieve");
    m_btnLoginDay = bindButton("btn_loginday");
    m_btnBook = bindButton("btn_book");
    m_btnLuckDraw = bindButton("btn_luckdraw");
    m_btnPvp = bindButton("btn_pvp");
    m_btnFindBox = bindButton("btn_findbox");

    m_imgSurvivorsAdd = m_btnSurvivors->childByName("img_survivors_add");
    m_imgNewAchieve = findNode(m_btnAchieve, "img_newachieve");
    // The slot beside the diamond button gets a name of its own, by which `bindButton` can look it
    // up. It then reports as a sender distinct from the button, so a handler has to compare with
    // it separately.
    if (Node* diamondSlot = findNode(m_btnAddGameGold->parent(), "ui_zy_bg")) {
        diamondSlot->setName("zybg_gamegold");
        bindButton("zybg_gamegold");
    }
}

// The name must exist in the layout, as the widget is used without a check. All phases of a touch
// are passed on, and `btn1_ontouch` picks the one that counts.
Widget* GameUILayer::bindButton(const std::string& name) {
    Widget* button = ui().get(name);
    button->onTouch([this](Widget* sender, TouchPhase phase) { btn1_ontouch(sender, phase); });
    return button;
}

// Puts the bar where the layout has a placeholder. It takes over the name, so that a lookup of
// "p_alert" can find it, and joins the same parent, so that the copied position means the same
// spot. The placeholder goes last, because its parent is reached through it.
void GameUILayer::makeAlertBar() {
    Widget* place = ui().get("p_alert");
    m_alertBar = make<AlertBar>();
    m_alertBar->setName(place->name());
    m_alertBar->setSize(place->size());
    m_alertBar->setAnchor(place->anchor());
    m_alertBar->setPosition(place->position());
    m_alertBar->followParent({0, 0}, {0.5f, 0});  // it keeps to the bottom and grows as the chat line above it does
    // A dialog darkens the town and covers the strip: news waits for it to close, a raid's above all.
    m_alertBar->holdWhile([] { return !Dialog::m_openDialogs.empty(); });
    place->parent()->addChild(m_alertBar);
    place->removeFromParent();
}

std::vector<GameUILayer::Gate> GameUILayer::gates() const {
    return {
        {m_btnFriends, GameCfg::chatminlevel},    {m_btnHero, GameCfg::herolevel},
        {m_btnSurvivors, GameCfg::btnshowrole},   {m_btnWorldMap, GameCfg::worldmaplevel},
        {m_btnLuckDraw, GameCfg::luckdrawlevel},  {m_btnLoginDay, GameCfg::logindaylevel},
        {m_btnAchieve, GameCfg::achievelevel},    {m_btnResPack, GameCfg::respacklevel},
        {m_btnBox, GameCfg::mboxlevel},           {m_btnFindBox, GameCfg::findboxlevel},
        {m_btnTop100, GameCfg::rankinglistlevel}, {m_btnFuben, GameCfg::fubenlevel},
        {m_btnShop, GameCfg::btnshowshop},
    };
}

void GameUILayer::onEnter() {
    HudLayer::onEnter();
    // A tap on this button leaves it disabled, see `onBattlesButton`. Each entry starts from that
    // state too, and the delayed call below enables it again.
    m_btnWorldMap->setEnabled(false);
    scheduleOnce("GameUILayer::onBtnWorldMapSet", WORLD_MAP_DELAY, [this](float) { onBtnWorldMapSet(); });
    listenToEvents();
    reloadData();
    loadChatMsg();
    showAlerts();                // those that came while the player was away from the town
    announceLevel();             // one reached while the player was away from it
    tellGivenName();
    GameMessage::getInstance();  // it shows the server's numbered alerts from now on
    GameNetMessage::getInstance()->req(Msg::FriendList);
    schedule("updateS", 1, [this](float) { updateS(); });
    scheduleOnce("GameUILayer::preloadAchieve", ACHIEVE_DELAY, [this](float) { preloadAchieve(); });
}

void GameUILayer::onExit() {
    // Ends the tick and any delayed call still pending, so that none runs on a HUD that has left
    // the scene. `onEnter` schedules them anew.
    unscheduleAll();
    HudLayer::onExit();
}

void GameUILayer::reloadData() {
    const GameData& data = *GameData::getInstance();
    showOwnStats();
    // Survivors over beds; a town without a house yet has no beds to count against.
    const int beds = data.getHumCountMax();
    // With 7 survivors and 10 beds the text is filled from 7, 10 and `getFarmerInc()`; with 0 beds
    // from the 7 alone.
    m_textHouse->setText(beds > 0
                             ? LStrings::format("S_MAINUI_FARMERNUM", data.getHumCount(), beds, data.getFarmerInc())
                             : LStrings::format("S_MAINUI_NO_BEDS", data.getHumCount()));
}

// Grows the node from a tenth to full size in 0.2 seconds. It ends at scale 1 whatever the scale
// was before, so it suits nodes that are laid out at 1.
void GameUILayer::popIn(Node* node) {
    node->setScale(0.1f);
    node->setVisible(true);
    node->run(act::scaleTo(0.2f, 1));
}

void GameUILayer::showButton(Node* node) {
    // A button already on screen is left alone, as popping it in again would make it shrink and
    // grow for no reason.
    if (node && !node->isVisible()) popIn(node);
}

void GameUILayer::btn1_ontouch(Widget* sender, TouchPhase phase) {
    // One press reports several phases; acting on the last alone gives one sound and one action
    // for each tap.
    if (phase != TouchPhase::Ended) return;
    playButtonSound();
    if (sender == m_btnHelp) TalkManager::getInstance()->showLastTalk();
    if (sender == m_btnOption) showNew<OptionDlg>(this);
    onBuildingsButton(sender);
    onPeopleButton(sender);
    onShopButton(sender);
    onSocialButton(sender);
    onBattlesButton(sender);
    onRewardsButton(sender);
}

void GameUILayer::onBtnWorldMapSet() { m_btnWorldMap->setEnabled(true); }

void GameUILayer::updateS() {
    updateTreatment();
    if (m_textPing) {
        m_textPing->setText(format("ping:%d %s", GameNetMessage::getInstance()->m_avgHalfRtt,
                                   GameData::tick2TimeString(GameData::getTimeSecondNow())));
    }
    updateAdButton();
    updateTask();
    // Cheap on most ticks, as it returns at once unless `m_checkCanBuild` is set. The result is
    // not needed here, only the badge that it updates.
    doCheckCanBuilding();
}
