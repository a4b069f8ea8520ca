#pragma once

#include <vector>

#include "Data/GameData.h"
#include "UI/HudLayer.h"

class AlertBar;
class MainScene;

/// The HUD of the player's own town. It changes nothing itself: it opens dialogs, raises events and sends requests.
/// It goes on hearing events while the world map covers it.
///
/// Each section below is implemented in the GameUILayer<Topic>.cpp of its name. An `on<Topic>Button` ignores the
/// buttons of other topics.
class GameUILayer : public HudLayer, private hx::EventListener {
public:
    bool init(MainScene* scene);
    void reloadData();

    void onEnter() override;
    void onExit() override;

private:
    /// A button, and the player level at which it appears.
    struct Gate {
        engine::Widget* button;
        int level;
    };
    /// What waits for a builder.
    enum BuildCmd : int { BUILD_CMD_NONE, BUILD_CMD_PLACE, BUILD_CMD_UPGRADE };

    static int playerLevel() { return GameData::getInstance()->m_stdData.m_level; }
    static void popIn(engine::Node* node);
    /// Pops it in, unless it is visible already.
    static void showButton(engine::Node* node);
    void bindButtons();
    engine::Widget* bindButton(const std::string& name);
    void makeAlertBar();
    std::vector<Gate> gates() const;
    void btn1_ontouch(engine::Widget* sender, engine::TouchPhase phase);
    void onBtnWorldMapSet();
    void updateS();

    // ---- Events
    void listenToEvents();
    void handleEvent(void* sender, const hx::_Event& event) override;
    void handleEventLevelChanged();
    /// Shows the level-up notice unless this player has seen the one of their level already.
    void announceLevel();
    void tellGivenName();
    void showAlerts();

    // ---- Buildings
    void onBuildingsButton(engine::Widget* sender);
    void showInfoDialog(unsigned uid, int type, bool upgradeMode);
    /// For the types that have no information dialog.
    void showBuildingInfoDlg() {}
    void showProduceDialog(int type);
    void showSeedDlg(unsigned plotUid, int mode);
    void showLevelUpDialog(int level, int since);
    /// Whether something can be built; false, too, when no check is due.
    bool doCheckCanBuilding();
    bool showCanBuildingHelp();
    void handleEventBuildingUpgradeResult(int result);
    void handleEventBrodcastSendResult(int result);

    // ---- Commands. The answers apply to whatever building is selected when they are given.
    void handleEventOperationMenu(unsigned uid);
    void handleEventClearTree(unsigned uid);
    void handleEventBuyNewBuilding();
    void handleEventUpgradeBuilding1(bool withDiamonds);
    void onMsgDlg_fastbuild(int result);
    void onMsgDlg_fastup(int result);
    void onMsgDlg_fastbuildByAD(int result);
    void onMsgDlg_fastupByAD(int result);
    void onClearTree(int result);
    void onClearOrnament(int result) { onClearTree(result); }
    void onClearPlant(int result);
    void onUseGameGoldBuildingFast(int result) { freeBuilder(result, false, BUILD_CMD_PLACE); }
    void onUseGameGoldBuildingFast_1(int result) { freeBuilder(result, false, BUILD_CMD_UPGRADE); }
    void onUseGameGoldBuildingFastByAD(int result) { freeBuilder(result, true, BUILD_CMD_PLACE); }
    void onUseGameGoldBuildingFast_1ByAD(int result) { freeBuilder(result, true, BUILD_CMD_UPGRADE); }
    void freeBuilder(int result, bool byAd, BuildCmd next);
    void delayRunBuildCmd(BuildCmd cmd);
    void NextBuildCmdRunCallBack();
    void doUpgradeBuilding();
    std::optional<unsigned> selectedUid() const;
    /// The selected building, if `result` is a yes.
    std::optional<unsigned> acceptedFor(int result) const;
    /// One of the answers above as a dialog's callback.
    std::function<void(int)> answer(void (GameUILayer::*handler)(int));

    // ---- People
    void onPeopleButton(engine::Widget* sender);
    void showGuestDialog(unsigned roleId);
    void updateUsableItemMark();
    void handleEventRoleHire(int result, unsigned roleId);

    // ---- Shop
    void onShopButton(engine::Widget* sender);
    void showShopDlg();
    void handleEventShopRefreshed();
    void handleEventBuyItemResult(int result);
    void handleEventSellItemResult(int result);

    // ---- Social
    void onSocialButton(engine::Widget* sender);
    void onChatLineClick();
    void showFriendNews(bool hasNews);
    void loadChatMsg();
    void showChatMsg(const GameData::_chatMsgData* line);
    void hideChatLine();
    void handleEventSendMailResult(int result);
    void handleEventOpenMailResult(int result, int mailId);

    // ---- Battles
    void onBattlesButton(engine::Widget* sender);
    /// The Raids button is marked while raids on the town wait to be looked at in its list.
    void showRaidMark();

    // ---- Rewards
    void onRewardsButton(engine::Widget* sender);
    void showAdDialog();
    void updateAdButton();
    void updateTask();
    /// A tick on the task's note while what it needs is there to hand in.
    void showTaskReady();
    void preloadAchieve();
    void checkAchieve(int achieveId);
    void checkAllAchieve();

    MainScene* m_mainScene = nullptr;
    engine::Widget* m_btnBuild = nullptr;
    engine::RefPtr<engine::Timeline> m_canBuildTimeline;
    engine::Widget* m_btnSurvivors = nullptr;
    engine::Widget* m_btnHelp = nullptr;
    engine::Widget* m_btnOption = nullptr;
    engine::Widget* m_btnHero = nullptr;
    engine::Widget* m_btnFriends = nullptr;
    engine::Widget* m_btnAd = nullptr;
    engine::Widget* m_btnFuben = nullptr;
    engine::Widget* m_btnTop100 = nullptr;
    engine::Widget* m_btnWorldMap = nullptr;
    engine::Widget* m_btnAddGameGold = nullptr;
    engine::Widget* m_btnBox = nullptr;
    engine::Widget* m_btnLuckDraw = nullptr;
    engine::Widget* m_btnShop = nullptr;
    engine::Widget* m_btnResPack = nullptr;
    engine::Widget* m_btnAchieve = nullptr;
    engine::Widget* m_btnLoginDay = nullptr;
    engine::Widget* m_btnBook = nullptr;
    engine::Widget* m_btnPvp = nullptr;
    engine::Widget* m_btnFindBox = nullptr;
    AlertBar* m_alertBar = nullptr;
    engine::Node* m_imgSurvivorsAdd = nullptr;
    engine::Node* m_imgNewAchieve = nullptr;
    engine::Text* m_textHouse = nullptr;
    engine::Widget* m_taskPanel = nullptr;  // tagged with the task that it shows
    int64_t m_taskBounceTime = 0;           // the wall-clock second after which it may bounce again
    engine::Node* m_chatNode = nullptr;
    int m_chatRowSeq = 0;  // the chat message on the row
    engine::RefPtr<engine::Widget> m_chatRowModel;
    engine::Text* m_textPing = nullptr;
    bool m_upgradeWithDiamonds = false;
    BuildCmd m_nextBuildCmd = BUILD_CMD_NONE;
    bool m_checkCanBuild = true;  // the next update works out the build button's badge again
    bool m_autoLoginDay = true;   // the log-in rewards may still open by themselves
};
