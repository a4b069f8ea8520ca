/*
 * Lists how to open each dialog from the town at rest, as steps that a game carries out one after
 * the other. A step is a closure that gets its game only when it runs, so the list can be built
 * before there is any game. The steps made by tapOn and call settle at the end, so the next one
 * finds its widget in place; those made by menu and show, and the last act of the guest's step,
 * leave the settling to whoever runs them.
 */
#include "tests/play/support/DialogWays.h"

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
#include "tests/server_support/Neighbours.h"
#include "tests/server_support/Prepared.h"

using namespace engine;

// The path is copied into the step, which outlives this call.
Step tapOn(std::string path) {
    return [path](Monkey& game) {
        game.tap(path);
        game.settle();
    };
}

// The action is not given the game, so it has to reach it through shared objects such as
// GameData::getInstance().
Step call(std::function<void()> action) {
    return [action](Monkey& game) {
        action();
        game.settle();
    };
}

// The building is looked up when the step runs and not when the list is made, so its uid is that
// of the game being played. The town must have a building of that type.
Step menu(int event, int type) {
    return [=](Monkey& game) { hx::raise(nullptr, event, test::buildingOf(game.player(), type).uid, type); };
}

// Expects a furnished town, with a building of each type named below and at least one survivor.
std::vector<DialogWay> dialogWays() {
    using namespace BuildingType;
    constexpr int HERO = 10000, MEDKIT = 4101, NEIGHBOUR = test::SMALLEST_NEIGHBOUR;
    // The order counts: planting in the broadcast mode brings a guest, settling lets the server's
    // answer reach m_guests, and only then is there a first entry whose id the tap can carry.
    const Step guest = [](Monkey& game) {
        GameTest::link().reqBuildingPlant(0, 1, PLANT_MODE_BROADCAST);
        game.settle();
        hx::raise(nullptr, EVT_GUEST_TAP, GameTest::data().m_guests.begin()->first);
    };
    // Shows the first survivor of the model. The map of roles must not be empty, since its first
    // entry is read without a check.
    const Step newSurvivor = [](Monkey& game) {
        DialogNewSurvivor::showShared(game.hud(), GameTest::data().m_roles.begin()->first);
    };
    const Step itemShow = [](Monkey& game) {
        make<DialogItemShow>(DialogItemShow::PLAIN_LAYOUT, ResKind::Gold, 1, 0)->show(game.hud());
    };
    // Attacks through the model, without the map and the question before the fight. For the
    // WinDialog, the taps on btn_cancel and btn_ok then give the battle up, so its result comes
    // without fighting to the end.
    const Step attack = call([] { GameData::getInstance()->attackTown(Monkey::EXPLORED_TOWN, true); });
    // The steps of a way run from left to right, and each needs the screen that the one before it
    // opened: btn_changename, for one, is tapped after btn_option. The InfoDlg rows use the info
    // event for some buildings and the upgrade event for others, so both entrances are taken.
    return {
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
