// Every reply that the client knows, wrong in every way, in every scene and dialog. Most of what this can find, it
// finds under the sanitizers. MONKEY_SEED gives other replies, HOSTILE_ROUNDS more of them.

#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "Dialogs/People/DialogNewSurvivor.h"
#include "Dialogs/People/HeroPopups.h"
#include "Dialogs/People/Pickers.h"
#include "Dialogs/Rewards/AchievementDialogs.h"
#include "Dialogs/Rewards/AdDialogs.h"
#include "Dialogs/Rewards/DialogTask.h"
#include "Dialogs/Rewards/RewardPopups.h"
#include "Dialogs/Shop/DialogItemBuy.h"
#include "Dialogs/Shop/MoneyDialogs.h"
#include "Dialogs/Shop/PackDialogs.h"
#include "Dialogs/Social/DialogMail.h"
#include "Dialogs/Social/NewFriendDialog.h"
#include "Dialogs/Social/OpenMailDialog.h"
#include "Platform/GamePlatform.h"
#include "tests/play/support/Forger.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;

namespace {

class HostileServer;
using Step = std::function<void(HostileServer&)>;

enum Trait {
    FROM_START = 1,  // the way starts with the program, not in the own town
    FLEETING = 2,    // it ends by itself, so no frame may pass between the replies
};

struct Place {
    std::string name;  // of the dialog or the scene, as the monkey has it
    std::vector<Step> way;
    int traits = 0;
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class HostileServer : public Monkey, public testing::WithParamInterface<Place> {
public:
    /// In a new session of a new account, since replies and taps have ruined the last.
    void goThere() {
        endSession();
        const Prepare veteran = [this](server::Player& player) { furnish(player); };
        if (GetParam().traits & FROM_START) {
            storeNewAccount(veteran);
            app.onStart();
        } else {
            enterTown(veteran);
            findWayHome();
        }
        for (const Step& step : GetParam().way) step(*this);
        if (!playUntil([] { return place() == GetParam().name || sceneName() == GetParam().name; }))
            throw std::runtime_error("the way led to " + place());
        m_there = topDialog() ? static_cast<Node*>(topDialog()) : &scene();
    }

    bool isStillThere() const {
        const auto* dialog = dynamic_cast<Dialog*>(m_there.get());
        return m_there->isRunning() && (!dialog || dialog->isOpen());
    }

    void deliver(Msg code, Forger::Style style) {
        constexpr size_t MOST_NEW_OBJECTS = 5000;
        const size_t before = Ref::liveCount();
        const std::string body = m_forger.deliver(code, style);
        if (!(GetParam().traits & FLEETING) && oneIn(3)) step(oneIn(2) ? FRAME : 0.25f);
        EXPECT_LT(Ref::liveCount(), before + MOST_NEW_OBJECTS)
            << std::hex << static_cast<int>(code) << ' ' << testing::PrintToString(body);
    }

private:
    Forger m_forger{*this};
    RefPtr<Node> m_there;
};

/// These may end any scene, so they come last.
constexpr Msg SCENE_CHANGERS[] = {Msg::OnAttackTown, Msg::OnFubenAttack,   Msg::OnVisitTownRole,
                                  Msg::OnMsgAuth,    Msg::OnSessionClosed, Msg::ConnectionLost};

TEST_P(HostileServer, CrashesNothing) {
    using enum Forger::Style;
    constexpr int TOUCHES = 25;
    for (int round = numberFromEnvironment("HOSTILE_ROUNDS", 1); round > 0; --round) {
        std::vector<std::pair<Msg, Forger::Style>> replies;
        for (const auto& [code, handler] : GameNetMessage::replies()) {
            if (std::ranges::count(SCENE_CHANGERS, code)) continue;
            for (const auto style : {Noise, Cut, Plausible, Plausible}) replies.emplace_back(code, style);
        }
        for (int last = std::ssize(replies) - 1; last > 0; --last) std::swap(replies[last], replies[roll(0, last)]);

        goThere();
        for (const auto& [code, style] : replies) {
            if (!isStillThere()) goThere();
            deliver(code, style);
        }
        stage().draw();

        // The player goes on with whatever the model now holds.
        for (int touch = 0; touch < TOUCHES; ++touch) touchAnything();
        for (const Msg code : SCENE_CHANGERS) {
            for (const auto style : {Noise, Cut, Plausible}) deliver(code, style);
            for (int frame = roll(0, 12); frame > 0; --frame) step(0.25f);
        }
        findWayHome();
    }
}

// The ways

Step tapOn(std::string path) {
    return [path](HostileServer& game) {
        game.tap(path);
        game.settle();
    };
}

Step call(std::function<void()> action) {
    return [action](HostileServer& game) {
        action();
        game.settle();
    };
}

/// As the action bar of the first building of that type does.
Step menu(int event, int type) {
    return [=](HostileServer& game) { hx::raise(nullptr, event, test::buildingOf(game.player(), type).uid, type); };
}

template <class T, class... Args>
Step show(Args... args) {
    return [=](HostileServer& game) { showNew<T>(game.hud(), args...); };
}

std::vector<Place> places() {
    using namespace BuildingType;
    constexpr int HERO = 10000, MEDKIT = 4101, NEIGHBOUR = test::SMALLEST_NEIGHBOUR;
    const Step title = [](HostileServer& game) {
        if (game.playUntil([] { return Monkey::sceneName() == "StartGameScene"; })) game.settle();
    };
    const Step logOut = call([] { GamePlatform::setLocalAccount("", ""); });
    const Step attack = call([] { GameData::getInstance()->attackTown(Monkey::EXPLORED_TOWN, true); });
    const Step visit = call([] { GameData::getInstance()->visitTown(test::LARGEST_NEIGHBOUR, VISIT_MODE_NORMAL); });
    const Step dungeon = call([] { GameTest::link().reqFubenAttack(GameTest::tables().m_fubenList.front().id); });
    const Step guest = [](HostileServer& game) {
        GameTest::link().reqBuildingPlant(0, 1, PLANT_MODE_BROADCAST);
        game.settle();
        hx::raise(nullptr, EVT_GUEST_TAP, GameTest::data().m_guests.begin()->first);
    };
    const Step newSurvivor = [](HostileServer& game) {
        DialogNewSurvivor::showShared(game.hud(), GameTest::data().m_roles.begin()->first);
    };
    const Step itemShow = [](HostileServer& game) {
        make<DialogItemShow>(DialogItemShow::PLAIN_LAYOUT, ResKind::Gold, 1, 0)->show(game.hud());
    };
    const Step start = [](HostileServer& game) { game.tap("btn_startgame"); };
    return {
        {"UpdateScene", {}, FROM_START | FLEETING},
        {"LoginScene", {title, start}, FROM_START | FLEETING},
        {"LoadingScene", {title, start}, FROM_START | FLEETING},
        {"RestartScene", {[](HostileServer&) { hx::raise(nullptr, EVT_SCENE_RESTART); }}, FLEETING},
        {"SkyTransitionScene", {[](HostileServer& game) { game.tap("btn_worldmap"); }}, FLEETING},
        {"StartGameScene", {title}, FROM_START},
        {"ServerListDlg", {title, tapOn("btn_selectserver")}, FROM_START},
        {"LoginDialog", {title, logOut, tapOn("btn_startgame")}, FROM_START},
        {"NetDisconnectScene", {[](HostileServer& game) { game.dropLink(); }}},
        {"home", {}},
        {"WorldMapScene", {tapOn("btn_worldmap")}},
        {"battle", {attack}},
        {"visit", {visit}},
        {"raid", {visit, tapOn("btn_attack"), tapOn("btn_fight")}},
        {"dungeon", {dungeon, dungeon}},  // the first is answered with a warning
        {"WinDialog", {attack, tapOn("btn_cancel"), tapOn("btn_ok")}},
        {"MessageDialog", {call([] { input().backKey(); })}},
        {"DialogUseGold", {menu(EVT_MENU_CLEAR, AdBoard)}},
        {"OptionDlg", {tapOn("btn_option")}},
        {"InputDialog", {tapOn("btn_option"), tapOn("btn_changename")}},

        {"BuildDlg", {tapOn("btn_build")}},
        {"DialogBook", {tapOn("btn_book")}},
        {"DialogBaseUpgraded", {show<DialogBaseUpgraded>(4)}},
        {"InfoDlg_Base", {menu(EVT_MENU_INFO, Base)}},
        {"InfoDlg_House", {menu(EVT_MENU_UPGRADE, House)}},
        {"InfoDlg_Broadcast", {menu(EVT_MENU_INFO, Broadcast)}},
        {"InfoDlg_Radar", {menu(EVT_MENU_UPGRADE, Radar)}},
        {"InfoDlg_itemMake", {menu(EVT_MENU_UPGRADE, Workshop)}},
        {"InfoDlg_research", {menu(EVT_MENU_UPGRADE, Research)}},
        {"InfoDlg_Dog", {menu(EVT_MENU_INFO, DogHouse)}},
        {"InfoDlg_Store", {menu(EVT_MENU_INFO, Storehouse)}},
        {"InfoDlg_Wood", {menu(EVT_MENU_INFO, WoodProducer)}},
        {"InfoDlg_Stone", {menu(EVT_MENU_UPGRADE, StoneProducer)}},
        {"InfoDlg_Steel", {menu(EVT_MENU_UPGRADE, SteelProducer)}},
        {"DialogItemMake", {menu(EVT_MENU_PRODUCE, Workshop)}},
        {"DialogResearch", {menu(EVT_MENU_PRODUCE, Research)}},
        {"SeedDlg", {menu(EVT_MENU_PLANT, CropPlot)}},

        {"DialogSurvivors", {tapOn("btn_survivors")}},
        {"DialogHero", {tapOn("btn_hero")}},
        {"DialogTreatment", {tapOn("btn_treatment")}},
        {"Dlg_Guest", {guest}},
        {"DialogNewSurvivor", {newSurvivor}},
        {"DialogHeroGet", {show<DialogHeroGet>(HERO, 1)}},
        {"DialogHeroOK", {show<DialogHeroOK>(HERO, 2)}},
        {"DialogHeroFail", {show<DialogHeroFail>()}},
        {"DialogItemSelect", {show<DialogItemSelect>()}},
        {"DialogSurvivorSelect", {show<DialogSurvivorSelect>()}},

        {"ShopDlg", {call([] { hx::raise(nullptr, EVT_MERCHANT_TAP); })}},
        {"DialogItemBuy", {show<DialogItemBuy>(MEDKIT, true)}},
        {"DialogDiamondShop", {tapOn("btn_respack")}},
        {"DialogResPack", {show<DialogResPack>()}},
        {"DialogRolePack", {show<DialogRolePack>()}},
        {"DialogTimeLimit", {show<DialogTimeLimit>()}},
        {"DialogFirstPay", {show<DialogFirstPay>()}},
        {"DialogGameGoldShop", {show<DialogGameGoldShop>()}},
        {"DialogRechargePack", {show<DialogRechargePack>()}},

        {"DialogTask", {show<DialogTask>()}},
        {"DialogAchievement", {tapOn("btn_achieve")}},
        {"DialogLoginDay", {show<DialogLoginDay>()}},
        {"DialogLuckDraw", {tapOn("btn_luckdraw")}},
        {"DialogLuckDrawOK", {show<DialogLuckDrawOK>(1, nullptr, 0)}},
        {"DialogItemShow", {itemShow}},
        {"DialogMasterBox", {tapOn("btn_box")}},
        {"DialogFindBox", {tapOn("btn_findbox")}},
        {"DialogADNew", {menu(EVT_MENU_AD, AdBoard)}},
        {"DialogAD", {show<DialogAD>()}},

        {"DialogPVP", {tapOn("btn_pvp")}},
        {"DialogFuben", {tapOn("btn_fb")}},
        {"DialogRankingList", {tapOn("btn_top100")}},
        {"NewFriendDialog", {show<NewFriendDialog>(NEIGHBOUR, "Ann")}},
        {"FriendsWindow", {tapOn("btn_friends")}},
        {"DialogMail", {show<DialogMail>(NEIGHBOUR, "Ann")}},
        {"OpenMailDialog", {show<OpenMailDialog>(0)}},
    };
}

INSTANTIATE_TEST_SUITE_P(In, HostileServer, testing::ValuesIn(places()),
                         [](const auto& place) { return place.param.name; });

}  // namespace
