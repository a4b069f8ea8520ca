// The first opening of every dialog, each in a new process that has just loaded the full town.

#include "Dialogs/Battle/DialogFuben.h"
#include "Dialogs/Battle/DialogPVP.h"
#include "Dialogs/Battle/WinDialog.h"
#include "Dialogs/Buildings/BuildDlg.h"
#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "Dialogs/Buildings/DialogBook.h"
#include "Dialogs/Buildings/DialogItemMake.h"
#include "Dialogs/Buildings/DialogResearch.h"
#include "Dialogs/Buildings/InfoDialogKinds.h"
#include "Dialogs/Buildings/InfoDlg_Base.h"
#include "Dialogs/Buildings/InfoDlg_Broadcast.h"
#include "Dialogs/Framework/DialogNotice.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/Framework/InputDialog.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/People/DialogHero.h"
#include "Dialogs/People/DialogNewSurvivor.h"
#include "Dialogs/People/DialogSurvivors.h"
#include "Dialogs/People/DialogTreatment.h"
#include "Dialogs/People/Dlg_Guest.h"
#include "Dialogs/People/HeroPopups.h"
#include "Dialogs/People/Pickers.h"
#include "Dialogs/Rewards/AchievementDialogs.h"
#include "Dialogs/Rewards/AdDialogs.h"
#include "Dialogs/Rewards/BoxDialogs.h"
#include "Dialogs/Rewards/DialogLuckDraw.h"
#include "Dialogs/Rewards/DialogTask.h"
#include "Dialogs/Rewards/RewardPopups.h"
#include "Dialogs/Shop/DialogDiamondShop.h"
#include "Dialogs/Shop/DialogItemBuy.h"
#include "Dialogs/Shop/MoneyDialogs.h"
#include "Dialogs/Shop/PackDialogs.h"
#include "Dialogs/Shop/ShopDlg.h"
#include "Dialogs/Social/DialogMail.h"
#include "Dialogs/Social/DialogRankingList.h"
#include "Dialogs/Social/FriendsWindow.h"
#include "Dialogs/Social/NewFriendDialog.h"
#include "Dialogs/Social/OpenMailDialog.h"
#include "Scenes/LoginDialog.h"
#include "Scenes/OptionDlg.h"
#include "Scenes/ServerListDlg.h"
#include "Scenes/StartBG.h"
#include "Town/SeedDlg.h"
#include "bench/Benchmarks.h"
#include "bench/PlayedGame.h"
#include "tests/play/support/Field.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;

namespace {

// An item id of the tables, handed to the dialogs that show or sell a single item.
constexpr int MEDKIT = 4101;
/// Long enough for the opening animation, the server's answer and lists that fill over several frames.
constexpr int OPENING_FRAMES = 20;

// A recipe for one dialog, kept as functions so that nothing is built while the list is made. The
// work happens when `show` is called, inside the first timed frame, while `before` runs ahead of
// the clock and may be empty.
struct Opening {
    /// Shows the dialog on the HUD.
    std::function<void(Node* hud, const server::Player&)> show;
    /// What the game has always done before it can open the dialog, which is not part of the opening.
    std::function<void(Node* hud)> before = {};
};

// The arguments are captured by value because the recipe outlives this call: they are used later,
// in the child process that opens the dialog. String literals are held as pointers, which stay
// good for the whole run.
template <class T, class... Args>
Opening with(Args... args) {
    // The player goes unused here, since these dialogs need no uid or survivor id from the save.
    return {[=](Node* hud, const server::Player&) { showNew<T>(hud, args...); }};
}

// For dialogs that need a building. The uid is not known when the list is made, so it is looked up
// by type in the loaded player at the time of opening; the town must therefore hold a building of
// that type. `Mode` is a template parameter because SeedDlg is given an int and the others a bool.
template <class T, class Mode>
Opening forBuilding(int type, Mode mode) {
    return {
        [=](Node* hud, const server::Player& player) { showNew<T>(hud, test::buildingOf(player, type).uid, mode); }};
}

// Takes the survivor with the lowest id, the first in the player's map, so the player must have at
// least one.
template <class T>
Opening forSurvivor() {
    return {[](Node* hud, const server::Player& player) { showNew<T>(hud, player.roles.begin()->first); }};
}

// The guest dialog looks for its person among the guests, so a survivor is first moved there.
Opening forGuest() {
    return {[](Node* hud, const server::Player& player) {
        GameData& data = GameTest::data();
        const int id = player.roles.begin()->first;
        // `extract` takes the entry out of the one map and `insert` puts the same entry into the
        // other, so the id is never in both. The game data stays changed, which does no harm, as
        // the process ends after this one dialog.
        data.m_guests.insert(data.m_roles.extract(id));
        showNew<Dlg_Guest>(hud, id);
    }};
}

// The dialog takes its layout as the first argument; the rest are the item, a count of 1 and a 0.
Opening forFind() {
    return {[](Node* hud, const server::Player&) {
        make<DialogItemShow>(DialogItemShow::FESTIVE_LAYOUT, MEDKIT, 1, 0)->show(hud);
    }};
}

/// The account dialog opens on the log-in screen only, which the start screen comes before; it shares that screen's
/// title picture, which the cache keeps until the town has opened.
Opening afterTheStartScreen(Opening opening) {
    // The title has to be drawn once, not just created, for its picture to be in use as it would
    // be after a real start. It is then removed, so that only the cache is left to hold the
    // picture when the timing starts.
    opening.before = [](Node* hud) {
        auto* title = StartBG::create();
        hud->addChild(title);
        stage().draw();
        title->removeFromParent();
    };
    // The recipe came in by value, so the caller's `show` is passed on unchanged with `before`
    // filled in.
    return opening;
}

// The names are used in the report and in the trace of a failure. The order has no effect on the
// figures, since no dialog shares a process with another. A new dialog needs only a line here,
// with a helper that supplies what its constructor asks for.
std::vector<std::pair<const char*, Opening>> everyDialog() {
    using namespace BuildingType;
    return {
        {"message", with<MessageDialog>("Notice", "Leave the game?")},
        {"price", with<DialogUseGold>(5, true, "Finish it now?", "Notice", nullptr)},
        {"input", with<InputDialog>(nullptr, "OK")},
        {"notice", with<DialogNotice>()},
        {"account", afterTheStartScreen(with<LoginDialog>())},
        {"servers", with<ServerListDlg>()},
        {"options", with<OptionDlg>()},
        {"build menu", with<BuildDlg>()},
        {"book", with<DialogBook>()},
        {"new level", with<DialogBaseUpgraded>(10)},
        {"workshop", with<DialogItemMake>()},
        {"research", with<DialogResearch>()},
        {"seeds", forBuilding<SeedDlg>(CropPlot, 0)},
        {"base", forBuilding<InfoDlg_Base>(Base, true)},
        {"house", forBuilding<InfoDlg_House>(House, true)},
        {"broadcast", forBuilding<InfoDlg_Broadcast>(Broadcast, false)},
        {"radar", forBuilding<InfoDlg_Radar>(Radar, true)},
        {"workshop upgrade", forBuilding<InfoDlg_itemMake>(Workshop, true)},
        {"lab upgrade", forBuilding<InfoDlg_research>(Research, true)},
        {"kennel", forBuilding<InfoDlg_Dog>(DogHouse, true)},
        {"storehouse", forBuilding<InfoDlg_Store>(Storehouse, false)},
        {"sawmill", forBuilding<InfoDlg_Wood>(WoodProducer, true)},
        {"quarry", forBuilding<InfoDlg_Stone>(StoneProducer, true)},
        {"steelworks", forBuilding<InfoDlg_Steel>(SteelProducer, true)},
        {"survivors", with<DialogSurvivors>()},
        {"new survivor", forSurvivor<DialogNewSurvivor>()},
        {"guest", forGuest()},
        {"treatment", with<DialogTreatment>()},
        {"equipment picker", with<DialogItemSelect>()},
        {"survivor picker", with<DialogSurvivorSelect>()},
        {"heroes", with<DialogHero>()},
        {"new hero", with<DialogHeroGet>(Who::MARA, 1)},
        {"hero's milestone", with<DialogHeroOK>(Who::MARA, 5)},
        {"hero's setback", with<DialogHeroFail>()},
        {"merchant", with<ShopDlg>()},
        {"purchase", with<DialogItemBuy>(MEDKIT, true)},
        {"diamond shop", with<DialogDiamondShop>()},
        {"diamond offers", with<DialogGameGoldShop>()},
        {"first payment", with<DialogFirstPay>()},
        {"diamond packs", with<DialogRechargePack>()},
        {"resource packs", with<DialogResPack>()},
        {"survivor packs", with<DialogRolePack>()},
        {"timed pack", with<DialogTimeLimit>()},
        {"raids", with<DialogPVP>()},
        {"dungeons", with<DialogFuben>()},
        {"victory", with<WinDialog>(true, 0)},
        {"ranking", with<DialogRankingList>()},
        {"friends", with<FriendsWindow>()},
        {"new friend", with<NewFriendDialog>(test::LARGEST_NEIGHBOUR, "Nell")},
        {"parcel", with<DialogMail>(test::LARGEST_NEIGHBOUR, "Nell")},
        {"opened parcel", with<OpenMailDialog>(0)},
        {"achievements", with<DialogAchievement>()},
        {"daily gifts", with<DialogLoginDay>()},
        {"task", with<DialogTask>()},
        {"ad rewards", with<DialogADNew>()},
        {"three ads", with<DialogAD>()},
        {"master box", with<DialogMasterBox>()},
        {"box hunt", with<DialogFindBox>()},
        {"find", forFind()},
        {"lucky wheel", with<DialogLuckDraw>()},
        {"wheel's prize", with<DialogLuckDrawOK>(1, nullptr, 0)},
    };
}

void haveThingsToList(server::Player& player) {
    // One of each item in the tables, so that dialogs that list items have long lists to fill. An
    // amount that the player already had is replaced by 1.
    for (const auto& [id, row] : GameTest::tables().m_itemInfos) player.items[id] = 1;
}

/// With the making of the dialog, the decoding of its pictures and the rendering of its texts.
double longestFrameOf(const Opening& opening) {
    PlayedGame game;
    game.enterFullTown(haveThingsToList);
    // Fetched before the clock starts, so that only the use of it falls within the opening.
    const server::Player player = game.player();
    // The rest belongs to the condition too: it lets the preparation settle and draws what it
    // left, so that none of that is charged to the dialog.
    if (opening.before) opening.before(game.hud()), game.rest();
    const auto frame = [&] { game.step(), stage().draw(); };
    // Showing and the first frame are timed as one, because the player waits for both before
    // seeing anything.
    double longest = millisecondsOf([&] { opening.show(game.hud(), player), frame(); });
    // Counts from 1 because the opening was frame 0: 20 frames in total. Later frames matter when
    // a list fills or an answer arrives after the dialog is up.
    for (int i = 1; i < OPENING_FRAMES; ++i) longest = std::max(longest, millisecondsOf(frame));
    // Without this check, a dialog that failed to appear would pass as a very fast one. The
    // exception fails the child process, and so the whole benchmark.
    if (!game.topDialog()) throw std::runtime_error("the dialog did not open");
    return longest;
}

}  // namespace

// Runs the recipes one after another and reports a single row, whose limit is held against the
// slowest of them.
void dialogOpenings() {
    constexpr double LIMIT = 100;  // six frames
    // Sorted by time as it is filled; a multimap, so that two dialogs with the same time are both
    // kept.
    std::multimap<double, const char*> byTime;
    for (const auto& [name, opening] : everyDialog()) {
        // The child inherits this trace through the fork, so a failure inside it is printed with
        // the dialog's name.
        SCOPED_TRACE(name);
        // Only the number comes back from the child. If a dialog fails, this throws and no row is
        // printed.
        byTime.emplace(measuredInOwnProcess([&] { return longestFrameOf(opening); }), name);
    }
    // The last entry is the slowest and the one before it the runner-up, so the list needs at
    // least two dialogs.
    const auto& [slowest, name] = *byTime.rbegin();
    const auto& [next, nextName] = *std::next(byTime.rbegin());
    // With the 61 dialogs listed, 61 / 2 = 30 steps from the start gives the true middle, with 30
    // on either side. An even number would give the upper of the two middle ones.
    const double median = std::next(byTime.begin(), std::ssize(byTime) / 2)->first;
    report(fmt::sprintf("Slowest first opening of %d dialogs (%s; %s %.0f, median %.0f ms)", byTime.size(), name,
                        nextName, next, median),
           "%.0f ms", slowest, LIMIT);
}
