/*
 * Plays the town map as a player would, with taps, drags and long presses against a test server,
 * and checks the buildings on the screen, the client's data and the server's record against one
 * another. openTown() takes a function that edits the server's player before the town is loaded,
 * so a test sets its scene there. A new building is held under NEW_BUILDING_UID until the tick
 * sends the purchase and the answer turns it into a real one; settle() or play() must run before
 * the outcome can be read. Toasts are emptied as they are read, so tests call takeToasts() before
 * an action to discard older ones. Taps go to whatever lies on top, which is why many tests move
 * the view or drop the selection first.
 */
#include <random>
#include <set>

#include "Common/GameMessage.h"
#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/Shop/ShopDlg.h"
#include "Scenes/OptionDlg.h"
#include "Town/Animal.h"
#include "Town/Bubbles.h"
#include "Town/GameMapBG.h"
#include "Town/OperationMenu.h"
#include "Town/SeedDlg.h"
#include "server/rules/Progress.h"
#include "server/rules/Town.h"
#include "tests/Town/TownTest.h"
#include "tests/play/support/Field.h"

using namespace engine;
using namespace BuildingType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The number 2001 occurs twice without conflict: PINE is a building type and RADISHES an item id.
constexpr int PINE = 2001, RADISH = 1, RADISH_SEEDS = 1001, RADISHES = 2001;
// Free ground in the town that openTown() gives; several tests move a building here and expect
// success.
constexpr Vec2 FREE_CELL{36, 46};
constexpr int LANTERN = 503;
constexpr Vec2 LANTERN_CELL{36, 50};

class BuildingTouchTest : public TownTest {
protected:
    // The map is keyed by the horizontal position, so the tags come out from left to right
    // whatever the order of the children. Hidden buttons are left out, and two shown at the same x
    // would count as one.
    std::vector<int> menuItems() {
        std::map<float, int> byPlace;
        for (Node* button : town().m_opMenu->children()) {
            if (button->isShown()) byPlace[button->position().x] = button->tag();
        }
        const auto items = byPlace | std::views::values;
        return {items.begin(), items.end()};
    }
    // Reads the server's record, not the client's. An id that the server does not know throws,
    // which fails the test.
    Vec2 savedCell(const BuildingBase& building) {
        const server::Building saved = player().buildings.at(static_cast<int>(building.m_id));
        return {saved.x, saved.y};
    }
    // The values are captured by copy because the function runs later, inside openTown(). The
    // plots stand side by side at x = 52, 56, 60 and get ids in that order, which lets a test
    // reach the second as the first one's id plus one.
    static Prepare withPlots(int count, int seed = 0) {
        return [=](server::Player& player) {
            player.level = 6;
            for (int n = 0; n < count; ++n) {
                const int uid = player.newUid();
                player.buildings[uid] = {.uid = uid,
                                         .type = CropPlot,
                                         .x = 52 + 4 * n,
                                         .y = 38,
                                         .stateTime = player.created - 100,
                                         .seed = seed};
            }
        };
    }
    // Harvests are counted by their sound in the list of played sounds.
    size_t harvestRequests() const { return std::ranges::count(sounds, "ogg/shou.ogg"); }
    /// Of each building, the share of its footprint's diamond where a tap reaches it, as the view stands.
    std::map<const BuildingBase*, float> groundTaken() {
        std::map<const BuildingBase*, float> shares;
        for (const auto& [uid, building] : town().m_buildings) {
            shares[building] = takenShare(
                *building, [&](Vec2 point) { return building->footprintCovers(point, building->getShowMapIndex()); });
        }
        return shares;
    }
    /// The same of the building's picture.
    float pictureTaken(const BuildingBase& building) {
        return takenShare(building,
                          [&](Vec2 point) { return building.pictureCovers(point, building.getShowMapIndex()); });
    }
    // Samples the building's box every 4 units, starting 2 units in, and returns which part of the
    // counted points would give this building the tap: 45 of 50 make 0.9. counts() is asked in map
    // coordinates and buildingAt() in world coordinates. With no point to count the share is 1, so
    // a building wholly under bubbles is not held against a site.
    float takenShare(const BuildingBase& building, const std::function<bool(Vec2 onMap)>& counts) {
        const Rect box = building.pictureAt(building.getShowMapIndex()).united(building.footprintBounds());
        int all = 0, taken = 0;
        for (float x = box.left() + 2; x < box.right(); x += 4) {
            for (float y = box.bottom() + 2; y < box.top(); y += 4) {
                const Vec2 world = town().getBuildNode()->toWorld({x, y});
                // A produce bubble hangs over its neighbours for a while, and is tapped where it is.
                const auto bubble = [&](const auto& entry) { return entry.second->hitTest(world); };
                if (!counts({x, y}) || std::ranges::any_of(town().m_buildings, bubble)) continue;
                ++all;
                taken += town().buildingAt(world) == &building;
            }
        }
        return all ? static_cast<float>(taken) / all : 1;
    }
    /// Finishes what the builders have in hand.
    void skipTheBuild() {
        // A day covers the build times used here; the half second after it lets the finished state
        // reach the view.
        skip(24 * 3600);
        play(0.5f);
    }
};

// Follows one plot from the shop to the finished building: refused on occupied ground, accepted on
// free ground, under construction, done.
TEST_F(BuildingTouchTest, ABoughtBuildingIsPlacedBuiltAndFinished) {
    openTown();
    EventLog talks{EVT_HELP_TALK};
    BuildingBase& plot = startPlacing(CropPlot);
    EXPECT_THAT(menuItems(), ElementsAre(MENU_NO, MENU_YES));

    // The hall's own cell is occupied, so the footprint turns to its red picture, and the tick is
    // answered with a toast instead of a purchase.
    dragToCell(plot, building(Base).getMapIndex());
    EXPECT_EQ(plot.m_pSubstrateGridSprite->frame()->name, "build_sr_2.png");
    tap("ui_b_yes.png");
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_CANTBUILDING_0")));

    dragToCell(plot, FREE_CELL);
    tap("ui_b_yes.png");
    play(0.4f);
    EXPECT_EQ(savedCell(plot), FREE_CELL);
    // The cell three further on both axes still belongs to the plot, so the grid was filled for
    // the whole footprint and not for its first cell alone.
    EXPECT_EQ(town().getBuildingByMapIndex(FREE_CELL + Vec2(3, 3)), &plot);
    // The outermost column, x = 36, stays open to walkers while x = 37 is blocked, which leaves a
    // path between buildings that touch.
    EXPECT_TRUE(town().getMapData()->isCanMove(36, 47));
    EXPECT_FALSE(town().getMapData()->isCanMove(37, 47));
    EXPECT_FALSE(town().m_mapGrid->isVisible());
    ASSERT_TRUE(plot.m_pBuildingAnim);
    EXPECT_GT(plot.m_pBuildingAnim->zOrder(), plot.m_anim->zOrder());
    EXPECT_THAT(menuItems(), ElementsAre(MENU_BUILDING_ICON, MENU_TIME_BAR, MENU_FINISH_NOW));
    EXPECT_EQ(textOf("ui_b_tiao.png"), Common::getTimeString(plot.m_buildInfo.buildTime));

    // The first hint over the plot shows that the build is finished; the scaffold and the time bar
    // must be gone with it.
    ASSERT_TRUE(playUntil([&] { return !plot.m_messages.empty(); }));
    EXPECT_EQ(plot.m_messages[0]->m_text, text("S_BUILDINGMESSAGE_5"));
    EXPECT_FALSE(plot.m_pBuildingAnim);
    EXPECT_THAT(takeToasts(),
                Contains(LStrings::format("S_BUILDINGSTATE_BUILDINGSUCESS", text(plot.m_buildInfo.name))));
    EXPECT_THAT(talks.events, Contains(testing::Field(&hx::_Event::p1, 2)));
    EXPECT_THAT(menuItems(), ElementsAre(MENU_PLANT));
    expectModelMatchesServer();
}

// Both ways out, the cross and a tick that the empty purse cannot pay for, must leave the number
// of pictures as it was. A footprint or an arrow left on the map would raise it.
TEST_F(BuildingTouchTest, ACancelledOrRefusedPurchaseLeavesNothingBehind) {
    openTown([](server::Player& player) { player.gold = player.wood = 0; });
    const auto pictures = [&] { return town().getBuildNode()->children().size(); };
    const size_t before = pictures();
    for (const char* button : {"ui_b_no.png", "ui_b_yes.png"}) {
        startPlacing(CropPlot);
        tap(button);
        play(0.2f);
        EXPECT_EQ(pictures(), before);
        EXPECT_EQ(town().m_selectedBuilding, nullptr);
        EXPECT_FALSE(town().m_mapGrid->isVisible() || town().m_opMenu->isVisible());
    }
    // The toasts are read once for the whole test. The first comes from the refused tick in the
    // loop; the second shows that a code without words of its own is told by its number.
    hx::raise(nullptr, EVT_BUILDING_NEW_FAIL, -12);
    step();
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_BUYNEWBUILDING_FAIL_3"), "Building failed (-12)."));
}

TEST_F(BuildingTouchTest, APurchaseThatAwaitsItsAnswerIsLeftAlone) {
    openTown();
    BuildingBase& plot = startPlacing(CropPlot);
    hx::raise(nullptr, EVT_BUILDING_REMOVED, building(PINE).m_id);
    EXPECT_EQ(town().m_newBuilding, &plot) << "another building's removal does not end the placing";

    const Vec2 cell = plot.getShowMapIndex();
    // With the link held the answer cannot arrive, which keeps the test in the moment between the
    // request and the confirmation.
    holdLink(true);
    tap("ui_b_yes.png");
    // Taken after the tick, so the purchase itself is already counted and any further frame comes
    // from the three attempts below.
    const auto sent = link().framesSent();
    drag(footOf(plot), footOf(plot) + acrossCells({0, 4}));
    tapAt(footOf(building(Base)));
    hx::raise(nullptr, EVT_PLACE_BUILDING, House);
    EXPECT_EQ(link().framesSent(), sent);
    // The cell stays empty in the grid and the plot keeps its temporary id until the server
    // agrees; only then is the same object entered as a real building.
    EXPECT_EQ(town().getBuildingByMapIndex(cell), nullptr);
    EXPECT_EQ(town().getBuilding(NEW_BUILDING_UID), &plot);

    holdLink(false);
    settle();
    EXPECT_EQ(town().getBuildingByMapIndex(cell), &plot);
    EXPECT_EQ(savedCell(plot), cell);
}

TEST_F(BuildingTouchTest, BusyBuildersHoldAPurchaseBack) {
    openTown([](server::Player& player) {
        // Two upgrades under way take up the builders, so the purchase must be held back with an
        // event, and the plot must stay in hand for a later try.
        for (const int type : {House, Storehouse}) {
            server::Building& busy = test::haveBuilding(player, type, 8);
            busy.state = server::BuildingState::Upgrading;
        }
    });
    EventLog busy{EVT_BUILDER_BUSY};
    BuildingBase& plot = startPlacing(CropPlot);
    tap("ui_b_yes.png");
    EXPECT_EQ(busy.events.size(), 1u);
    EXPECT_EQ(town().m_newBuilding, &plot);
}

TEST_F(BuildingTouchTest, TheOfferedSitesKeepEveryBuildingInSightAndTappable) {
    openTown([](server::Player& player) {
        test::makeRich(player);
        player.level = 20;
        test::haveBuilding(player, Base, 5);
        const int uid = player.newUid();
        player.buildings[uid] = {.uid = uid, .type = LANTERN, .x = 36, .y = 50, .stateTime = player.created};
    });
    // A house right in front of a lantern would hide it, and is refused with a word; a site by its home that leaves
    // everything in sight is taken.
    BuildingBase& lantern = *town().getBuildingByMapIndex(LANTERN_CELL);
    ASSERT_EQ(lantern.m_buildInfo.id, LANTERN);
    BuildingBase& house = building(House);
    const Vec2 home = house.getMapIndex();
    // Looks for a site near the house in six directions, at 2, 4, 6 and 8 cells, and keeps the
    // first that is both free and clear of the neighbours' view.
    std::optional<Vec2> found;
    for (int reach = 2; reach <= 8 && !found; reach += 2) {
        for (const Vec2 step : {Vec2{-1, 0}, Vec2{0, -1}, Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, -1}, Vec2{1, 1}}) {
            const Vec2 cell = home + step * reach;
            if (!found && town().isCanBuilding(cell, house.m_id, 4, 4) && town().keepsInSight(house, cell))
                found = cell;
        }
    }
    ASSERT_TRUE(found);
    const Vec2 aside = *found;
    // The refused site has to come first. After the accepted move the house no longer stands at
    // home, and the expectation that a refusal returns it there would fail.
    for (const auto& [cell, allowed] : {std::pair{LANTERN_CELL - Vec2{0, 4}, false}, {aside, true}}) {
        // The ground is free at both sites, so a refusal can come only from the rule about sight.
        // The first is {36, 46}: four rows deep, the house would reach right up to the lantern.
        ASSERT_TRUE(town().isCanBuilding(cell, house.m_id, 4, 4));
        select(house);
        takeToasts();
        const auto sent = link().framesSent();
        dragToCell(house, cell);
        EXPECT_EQ(house.getMapIndex(), allowed ? cell : home) << cell.x << ", " << cell.y;
        EXPECT_EQ(link().framesSent() > sent, allowed);
        EXPECT_EQ(takeToasts().size(), allowed ? 0u : 1u);
        town().doSelectedBuilding(nullptr);
        settle();
    }

    expectModelMatchesServer();

    // Behind the town hall it would stand mostly hidden: red, and refused.
    BuildingBase& lab = startPlacing(Research);
    // Free ground again, so the red footprint and the refusal below come from the hall that would
    // cover the lab.
    const Vec2 behindTheHall{44, 42};
    ASSERT_TRUE(town().isCanBuilding(behindTheHall, NEW_BUILDING_UID, 4, 4));
    dragToCell(lab, behindTheHall);
    EXPECT_LT(lab.zOrder(), building(Base).zOrder()) << "drawn by its place, while it is being placed too";
    EXPECT_TRUE(lab.m_pSubstrateGridSprite->frame()->name.starts_with("build_sr_"));
    takeToasts();
    tap("ui_b_yes.png");
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_CANTBUILDING_0")));
    // A point of an arrow off the lab's picture and footprint.
    std::optional<Vec2> arrow;
    // pictureHit() and containsPoint() take world coordinates, but footprintCovers() wants map
    // coordinates, hence the conversion. The scan stops at the first point that lies on an arrow
    // and not on the lab, so the drag below can only have been caught by the arrow.
    for (const auto& sprite : lab.m_pArrowSprites) {
        const Rect box = sprite->worldBounds();
        for (float x = box.left() + 1; x < box.right() && !arrow; x += 2) {
            for (float y = box.bottom() + 1; y < box.top() && !arrow; y += 2) {
                const bool onLab = lab.pictureHit({x, y}) ||
                                   lab.footprintCovers(town().getBuildNode()->toLocal({x, y}), lab.getShowMapIndex());
                if (!onLab && sprite->containsPoint({x, y})) arrow = Vec2(x, y);
            }
        }
    }
    ASSERT_TRUE(arrow);
    drag(*arrow, *arrow + acrossCells({0, -6}));
    settle();
    // Six cells back from {44, 42} is {44, 36}.
    EXPECT_EQ(lab.getShowMapIndex(), behindTheHall + Vec2(0, -6)) << "its arrows pick it up where others lie over it";
    tap("ui_b_no.png");

    // The sites that the game offers, one after another as the town fills, keep the newcomer and every neighbour,
    // trees too, in sight and tappable where they are seen.
    constexpr float SLIVER = 0.05f;  // of a footprint, where pictures of neighbours may meet
    for (const int type : {int{CropPlot}, int{House}, int{CropPlot}, int{Workshop}, LANTERN, int{CropPlot}}) {
        // Measured before the newcomer appears, so that what each neighbour loses can be put down
        // to it.
        const std::map<const BuildingBase*, float> before = groundTaken();
        BuildingBase& placed = startPlacing(type);
        EXPECT_TRUE(placed.m_pSubstrateGridSprite->frame()->name.starts_with("build_sg_")) << type;
        const std::map<const BuildingBase*, float> after = groundTaken();
        EXPECT_GE(after.at(&placed), 1 - SLIVER) << type << " takes the taps on its own footprint";
        EXPECT_GE(pictureTaken(placed), 0.8f) << type << " is mostly in sight";
        for (const auto& [building, share] : before) {
            // A neighbour may lose only the sliver, and one that was already partly covered may
            // lose nothing more: a share of 1 may drop to 0.95, but one of 0.7 must stay at 0.7.
            EXPECT_GE(after.at(building), std::min(share, 1 - SLIVER)) << type << " over " << building->m_buildInfo.id;
        }
        tap("ui_b_yes.png");
        settle();
        ASSERT_NE(town().getBuildingByMapIndex(placed.getShowMapIndex()), nullptr) << type;
        // Frees the builders for the next purchase, and lets the next round measure the finished
        // shape.
        skipTheBuild();
    }
}

TEST_F(BuildingTouchTest, SitesOfferedAroundTheTownKeepItTappableWhereverTheViewStands) {
    openTown([](server::Player& player) {
        test::makeRich(player);
        player.level = 20;
        test::haveBuilding(player, Base, 5);
    });
    constexpr float SLIVER = 0.05f;
    constexpr int KINDS[] = {CropPlot, LANTERN, 501, CropPlot, House, CropPlot, 502, CropPlot};
    const Vec2 home = building(Base).getMapIndex();
    int bought = 0;
    for (int seed = 1; seed <= 16; ++seed) {
        // The site is sought around the middle of the screen: the view goes somewhere around the town hall.
        std::mt19937 dice(static_cast<unsigned>(seed));
        // Each axis is moved by -12 to 12 cells from the hall.
        const Vec2 look = home + Vec2(static_cast<int>(dice() % 25) - 12, static_cast<int>(dice() % 25) - 12);
        town().moveToMapIndex(look, true);
        const int type = KINDS[dice() % std::size(KINDS)];
        // The view has to be in place before this is measured, since bars and neighbours are
        // compared under the same view before and after.
        const std::map<const BuildingBase*, float> before = groundTaken();
        BuildingBase& placed = startPlacing(type);
        if (!placed.m_pSubstrateGridSprite->frame()->name.starts_with("build_sg_")) {
            tap("ui_b_no.png");  // no room in reach: it is offered red, and cannot be bought there
            continue;
        }
        const std::map<const BuildingBase*, float> after = groundTaken();
        EXPECT_GE(after.at(&placed), 1 - SLIVER) << "seed " << seed << ", type " << type;
        EXPECT_GE(pictureTaken(placed), 0.8f) << "seed " << seed << ", type " << type;
        for (const auto& [building, share] : before) {
            EXPECT_GE(after.at(building), std::min(share, 1 - SLIVER))
                << "seed " << seed << ", type " << type << " over " << building->m_buildInfo.id;
        }
        // What is bought stands on the site; the building in hand may be gone by then.
        const Vec2 site = placed.getShowMapIndex();
        tap("ui_b_yes.png");
        settle();
        // Counts one for each site that is occupied after the answer. At least 12 of the 16 rounds
        // must succeed, or the checks above would pass by being skipped.
        bought += town().getBuildingByMapIndex(site) != nullptr;
        skipTheBuild();
    }
    EXPECT_GE(bought, 12) << "most views have room in reach";
}

TEST_F(BuildingTouchTest, ATapGoesToThePictureThatIsDrawnOnTop) {
    // A plot close behind the town hall, whose pictures lie over a part of it.
    openTown([](server::Player& player) {
        const int uid = player.newUid();
        player.buildings[uid] = {.uid = uid, .type = CropPlot, .x = 44, .y = 42, .stateTime = player.created - 100};
    });
    BuildingBase& base = building(Base);
    BuildingBase& plot = building(CropPlot);
    lookAt(plot);
    // Two points are wanted: one where the pictures of the hall and of the plot overlap, and one
    // where the plot's picture lies alone. The footprint is scanned every 4 units and the first of
    // each kind is kept.
    std::optional<Vec2> underTheHall, bareSoil;
    const Rect footprint = town().getBuildNode()->toWorldTransform().bounds(plot.footprintBounds());
    for (float x = footprint.left(); x < footprint.right(); x += 4) {
        for (float y = footprint.bottom(); y < footprint.top(); y += 4) {
            const Vec2 point{x, y};
            if (!plot.footprintCovers(town().getBuildNode()->toLocal(point), plot.getMapIndex())) continue;
            const bool hall = base.pictureHit(point);
            const bool other = std::ranges::any_of(town().m_buildings, [&](const auto& entry) {
                return entry.second != &plot && entry.second->pictureHit(point);
            });
            // The plot's own picture has to be hit at this point as well, so the tap is truly
            // contested and the drawing order decides it.
            if (hall && plot.pictureHit(point) && !underTheHall) underTheHall = point;
            if (!other && plot.pictureHit(point) && !bareSoil) bareSoil = point;
        }
    }
    ASSERT_TRUE(underTheHall && bareSoil);
    tapAt(*underTheHall);
    settle();
    EXPECT_EQ(town().m_selectedBuilding, &base) << "the hall is drawn there";
    town().doSelectedBuilding(nullptr);  // lest its bar lie over the soil
    // Up to two taps are allowed before the plot must be selected; the loop ends as soon as it is.
    for (int taps = 0; taps < 2 && town().m_selectedBuilding != &plot; ++taps) {
        tapAt(*bareSoil);
        settle();
    }
    ASSERT_TRUE(town().m_selectedBuilding);
    EXPECT_EQ(town().m_selectedBuilding, &plot) << town().m_selectedBuilding->m_buildInfo.id;
    town().doSelectedBuilding(nullptr);

    // A survivor who stands on the plot leaves it the tap; the empty corners of a picture's box are no building.
    ASSERT_FALSE(town().m_roles.empty());
    Animal& survivor = *town().m_roles.begin()->second;
    // The survivor is stopped and neither coming nor leaving, so he stays exactly on the point
    // that is tapped next.
    survivor.m_isComing = survivor.m_isLeaving = false;
    survivor.m_anim->stopAllActions();
    survivor.m_anim->setPosition(town().getBuildNode()->toLocal(*bareSoil));
    ASSERT_TRUE(survivor.hitTest(*bareSoil));
    tapAt(*bareSoil);
    EXPECT_EQ(town().m_selectedBuilding, &plot);
    const Rect box = base.m_anim->worldBounds();
    // Two units inside the upper left corner, as y grows upwards: a box at {10, 20} that is 100
    // high gives {12, 118}. The picture is transparent there, which the next line makes sure of.
    const Vec2 corner = box.origin + Vec2(2, box.size.height - 2);
    ASSERT_FALSE(base.pictureHit(corner));
    EXPECT_NE(town().buildingAt(corner), &base);
}

TEST_F(BuildingTouchTest, ALevelReachedWhilePlacingWaitsAndLeavesTheTickAndTheView) {
    openTown();
    startPlacing(CropPlot);
    settle();
    // Both are kept because a press aimed at the tick would miss if the view or the button moved
    // in the meantime.
    const Vec2 view = town().position(), tick = centerOf("ui_b_yes.png");
    const int level = data().m_stdData.m_level;
    serverDoes([&](server::Request& request) {
        // Gives exactly what is missing: with 100 needed and 30 in hand it gives 70, one level and
        // no more.
        server::giveExp(request, tables().getLevelUpNeedExp(level) - request.player().exp);
    });
    play(1);
    ASSERT_EQ(data().m_stdData.m_level, level + 1);
    EXPECT_FALSE(topDialog()) << "nothing pops over the tick";
    EXPECT_EQ(town().position(), view);
    EXPECT_EQ(centerOf("ui_b_yes.png"), tick);
    tapAt(tick);
    settle();
    EXPECT_FALSE(town().m_newBuilding) << "the press went to the tick";
    // The dialog was only put off: it has to appear once the placing is over.
    ASSERT_TRUE(playUntil([] { return topDialog<DialogBaseUpgraded>() != nullptr; }));
}

TEST_F(BuildingTouchTest, ALongPressPicksUpAndABlockedMoveSnapsBack) {
    openTown();
    BuildingBase& house = building(House);
    // The target is worked out as a shift in cells from the foot of the house, so it holds
    // wherever the view stands.
    const Vec2 home = house.getMapIndex(), from = footOf(house), to = from + acrossCells(FREE_CELL - home);
    input().press(from);
    // Just over a second of holding still picks the house up; without the wait the movement would
    // be an ordinary drag.
    play(1.1f);
    input().move(to);
    play(0.1f);
    // While it is carried only the shown cell changes. The real cell stays at home until the
    // release, so the grid still knows where to put it back.
    EXPECT_EQ(house.getShowMapIndex(), FREE_CELL);
    EXPECT_EQ(house.getMapIndex(), home);
    EXPECT_EQ(house.zOrder(), MapOrder::OBJECTS + static_cast<int>(FREE_CELL.x - FREE_CELL.y))
        << "among its neighbours, by its place";
    EXPECT_FALSE(town().m_opMenu->isVisible());
    input().release(to);
    play(0.4f);
    // The server has the new cell after the release, and the old one must be free in the grid, or
    // nothing could ever be built there again.
    EXPECT_EQ(savedCell(house), FREE_CELL);
    EXPECT_EQ(town().getBuildingByMapIndex(home), nullptr);
    EXPECT_EQ(house.m_anim->position(), house.position());

    // A ping is due every five seconds whatever the player does: one now leaves none in the moves below.
    link().reqPing();
    settle();
    const auto sent = link().framesSent();
    takeToasts();
    dragToCell(house, building(Base).getMapIndex());
    EXPECT_EQ(house.getShowMapIndex(), FREE_CELL);
    // The order is 1000 plus x minus y, here 990: the one it had before the blocked drag.
    EXPECT_EQ(house.zOrder(), 1000 + 36 - 46);
    EXPECT_EQ(link().framesSent(), sent);
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_CANTBUILDING_0"))) << "a drag onto another building is told";

    // Nor is it parked under the HUD, where it could be neither seen nor tapped.
    lookAt(house);
    // The drag ends on the build button. It must end like one onto another building: back to the
    // last cell, one toast, and nothing sent.
    drag(footOf(house), centerOf("btn_build"));
    settle();
    EXPECT_EQ(house.getMapIndex(), FREE_CELL);
    EXPECT_EQ(link().framesSent(), sent);
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_CANTBUILDING_0")));
}

TEST_F(BuildingTouchTest, EachKindOffersItsActionsAndAsksTheHudForThem) {
    openTown([](server::Player& player) {
        test::makeVeteran(player);
        test::haveBuilding(player, Radar, 10);
        test::haveBuilding(player, AdBoard);
    });
    // Each list runs from left to right, as menuItems() returns it. A kind that gains an action
    // needs its entry changed here.
    const std::pair<int, std::vector<int>> offers[] = {{Base, {MENU_INFO, MENU_UPGRADE}},
                                                       {Broadcast, {MENU_BROADCAST, MENU_UPGRADE}},
                                                       {Workshop, {MENU_PRODUCE, MENU_UPGRADE}},
                                                       {CropPlot, {MENU_PLANT, MENU_PLANT_ALL}},
                                                       {AdBoard, {MENU_AD, MENU_CLEAR}},
                                                       {PINE, {MENU_CLEAR}},
                                                       {Radar, {MENU_INFO}}};
    for (const auto& [type, items] : offers) {
        // Selects directly instead of by a tap, so neither the view nor a neighbour lying over the
        // building can spoil the round.
        town().doSelectedBuilding(&building(type));
        play(0.1f);
        EXPECT_EQ(menuItems(), items) << type;
    }
    lookAt(building(Radar));
    // The log has to exist before the tap, as it records only what is raised from then on.
    EventLog asked{EVT_MENU_INFO};
    tap("ui_b_info.png");
    ASSERT_EQ(asked.events.size(), 1u);
    EXPECT_EQ(asked.events[0].p1, building(Radar).m_id);
    EXPECT_EQ(asked.events[0].p2, Radar);
}

TEST_F(BuildingTouchTest, ABubbleHidesItsHintAndNeverCoversTheActionBar) {
    openTown([](server::Player& player) {
        test::makeVeteran(player);
        test::haveBuilding(player, House, 3);
    });
    BuildingBase& house = building(House);
    // The selection brings up the action bar that the bubble is later laid over.
    select(building(Storehouse));
    skip(60);
    ASSERT_TRUE(playUntil([&] { return house.m_resourceReady; }));
    EXPECT_FALSE(house.m_messages.at(0).isVisible());

    // The bubble is put right on the upgrade button, the worst case; the button must still take
    // the tap.
    house.m_pResourceTips->setPosition(town().getBuildNode()->toLocal(centerOf("ui_b_shengji.png")));
    EXPECT_TRUE(canTap("ui_b_shengji.png"));
    // Once the produce is gone the hint comes back, so it was hidden and not removed.
    house.resetResource();
    EXPECT_TRUE(house.m_messages.at(0).isVisible());
}

TEST_F(BuildingTouchTest, AnUpgradeChangesTheLookOnlyWhenItIsDone) {
    openTown([](server::Player& player) {
        test::makeVeteran(player);
        test::haveBuilding(player, House, 3);
    });
    BuildingBase& house = building(House);
    tapBuilding(house);  // collects the gold, whose bubble hides the hint
    // The hint itself can be tapped too, and selects its building.
    tap(house.m_messages.at(0)->children().at(0).get());
    EXPECT_EQ(town().m_selectedBuilding, &house);
    EXPECT_FALSE(house.m_messages[0].isVisible()) << "it would show between the buttons";
    // Sent over the link directly, since the dialog that normally asks for it is not under test.
    link().reqBuildingUpgrade(static_cast<int>(house.m_id), false);
    play(0.4f);
    EXPECT_THAT(menuItems(), ElementsAre(MENU_UPGRADING_ICON, MENU_TIME_BAR, MENU_FINISH_NOW));
    EXPECT_TRUE(house.m_messages.empty());
    // Still the old picture while the builders work; the new one and the higher level in the title
    // come only after the build time, with one second added to be past it.
    EXPECT_EQ(house.m_anim->m_name, "build11");

    skip(house.nextLevel()->buildTime + 1);
    EXPECT_EQ(house.m_anim->m_name, "build12");
    EXPECT_EQ(house.m_pNameText->text(),
              LStrings::format("S_BUILDINGINFODIALOGTITLE", text(house.m_buildInfo.name), 4));
    EXPECT_FALSE(house.m_pBuildingAnim);
}

TEST_F(BuildingTouchTest, AQueuedBuildingCountsDownUnlessItIsSelected) {
    openTown();
    BuildingBase& store = building(Storehouse);
    // The state is set in the data and not on the building, so the view has to notice the change
    // by itself.
    data().m_station.getBuildData(store.m_id)->setState(BUILD_STATE_UPGRADE_QUEUED, 0, -1, -1, -1, -1);
    play(0.5f);
    EXPECT_TRUE(store.m_pTimeBar.isVisible());
    EXPECT_EQ(store.m_pTimeBar->opacity(), 255);
    skip(3);
    // The text is compared with the time left in the data, so a bar that kept its first value
    // would fail after the three seconds.
    EXPECT_EQ(store.m_pTimeText->text(),
              Common::getTimeString(static_cast<int>(data().m_station.getBuildData(store.m_id)->getBuildingTime())));
    select(store);
    play(0.2f);
    // Hidden but kept, since it is needed again when the selection goes. Back in the normal state
    // it is removed altogether.
    EXPECT_FALSE(store.m_pTimeBar.isVisible());
    store.setState(BUILD_STATE_NORMAL);
    EXPECT_FALSE(store.m_pTimeBar);
}

TEST_F(BuildingTouchTest, ProduceIsCollectedByATapUnlessTheStorehouseIsFull) {
    // So much wood that the storehouse has no room, while gold can still come in. One town thus
    // shows both outcomes.
    openTown([](server::Player& player) { player.wood = 100'000; });
    BuildingBase& house = building(House);
    const int gold = data().getGold();
    tap(house.m_pResourceTips->m_button);
    step();
    EXPECT_GT(data().getGold(), gold);
    EXPECT_THAT(shownTexts(), Contains(format("+%d", data().getGold() - gold)));
    EXPECT_FALSE(house.m_pResourceTips.isVisible());
    // A tap that collects is used up by it and must not select the house as well.
    EXPECT_EQ(town().m_selectedBuilding, nullptr);

    BuildingBase& sawmill = building(WoodProducer);
    EXPECT_TRUE(sawmill.m_pResourceTips->m_full);
    lookAt(sawmill);
    tapAt(tapPointOf(sawmill));
    // What waits in the sawmill as it is tapped, and where, in the words of every full store.
    const int waits = data().m_station.getBuildData(sawmill.m_id)->m_resCount;
    settle();
    ASSERT_GT(waits, 0);
    EXPECT_THAT(takeToasts(), ElementsAre(storeFullText({{ResKind::Wood, 0, waits, sawmill.m_buildInfo.name}})));
    EXPECT_THAT(takeToasts(), IsEmpty());
    // With nothing collected the tap falls back to selecting the building, and its bubble makes
    // way for the action bar.
    EXPECT_EQ(town().m_selectedBuilding, &sawmill);
    EXPECT_FALSE(sawmill.m_pResourceTips.isVisible());
}

TEST_F(BuildingTouchTest, WhatALabsBubbleGivesIsNamed) {
    openTown([](server::Player& player) {
        server::Building& lab = test::haveBuilding(player, Research);
        lab.seed = 1;
        // Started so long ago that the produce is ready as the town opens.
        lab.plantTime = player.created - 100'000;
    });
    BuildingBase& lab = building(Research);
    ASSERT_TRUE(lab.canCollect());
    // Read before the tap, while the lab still holds its produce; the amount is then found from
    // the difference in the bag.
    const int item = data().m_station.getBuildData(lab.m_id)->getResourceType();
    const int before = data().getItemCount(item);
    takeToasts();
    lookAt(lab);
    tap(lab.m_pResourceTips->m_button);
    settle();
    ASSERT_GT(data().getItemCount(item), before);
    EXPECT_THAT(takeToasts(), Contains(LStrings::format("S_REWARD_GOT", rewardText(item, data().getItemCount(item) - before))));
}

// Runs the tests of this suite once for each language, so the wording must hold in all of them.
IN_EVERY_LANGUAGE(StoreScreens, BuildingTouchTest);

TEST_P(StoreScreens, AProducerThatFillsTheStorehouseSaysWhatCameInAndWhatWaits) {
    openTown([](server::Player& player) {
        test::haveBuilding(player, StoneProducer);
        player.stone = 478;
    });
    skip(24 * 3600);  // the quarry is full
    takeToasts();     // of the merchant's new goods
    BuildingBase& quarry = building(StoneProducer);
    const int cap = data().getResourceCap(ResKind::Stone), ready = data().m_station.getBuildData(quarry.m_id)->m_resCount;
    // More has to be waiting than fits, or there would be no rest to tell of. With a cap of 500
    // and 60 ready, 22 would come in and 38 would wait.
    ASSERT_GT(ready, cap - 478);
    tap(quarry.m_pResourceTips->m_button);
    step();
    EXPECT_EQ(data().getStone(), cap);
    const std::vector<std::string> toasts = takeToasts();
    // One toast has to carry both amounts and the building's name; two separate ones would fail
    // here.
    ASSERT_EQ(toasts.size(), 1u) << testing::PrintToString(toasts);
    for (const std::string& part : {rewardText(ResKind::Stone, cap - 478), rewardText(ResKind::Stone, ready - cap + 478),
                                    LStrings::get(quarry.m_buildInfo.name)}) {
        EXPECT_THAT(toasts[0], HasSubstr(part));
    }
    EXPECT_EQ(player().stone, cap);
    saveScreen("store_full_amounts");
}

// One plot is planted by hand and the other two by the button for all, then a single tap harvests
// the three.
TEST_F(BuildingTouchTest, PlotsArePlantedGrowAndAreHarvestedOneAfterAnother) {
    openTown(withPlots(3));
    BuildingBase& plot = building(CropPlot);
    const int seeds = data().getItemCount(RADISH_SEEDS);
    select(plot);
    tap("ui_b_zhong.png");
    EXPECT_EQ(widget<ListView>("ListView_1")->rowCount(), 3);
    tap("seed_dlg_item_1");
    settle();
    EXPECT_EQ(topDialog<SeedDlg>(), nullptr);
    EXPECT_EQ(data().getItemCount(RADISH_SEEDS), seeds - 1);
    EXPECT_THAT(menuItems(), ElementsAre(MENU_CLEAR));
    EXPECT_THAT(plot.m_pNameText->text(), testing::StartsWith(text("S_ITEM_RADISH")));

    // The second plot, by its consecutive id. The button for all uses one seed for each of the two
    // empty plots, which makes three with the first.
    select(*town().getBuilding(plot.m_id + 1));
    tap("ui_b_plantall.png");
    tap("seed_dlg_item_1");
    settle();
    EXPECT_EQ(data().getItemCount(RADISH_SEEDS), seeds - 3);
    // The stages must come in this order, since each wait starts where the last one ended.
    for (const char* stage : {"plant1~1", "plant1~2", "plant1~3"})
        EXPECT_TRUE(playUntil([&] { return plot.m_anim->m_name == stage; }));
    skip(20);

    tapBuilding(plot);
    // The tapped plot gives its 4 at once. The others follow on their own within two seconds,
    // which makes 3 times 4.
    EXPECT_EQ(data().getItemCount(RADISHES), 4);
    play(2);
    EXPECT_EQ(data().getItemCount(RADISHES), 12);
    EXPECT_EQ(harvestRequests(), 3u);
    EXPECT_THAT(takeToasts(), testing::Contains(LStrings::format("S_HARVEST_ALL", 3))) << "the untapped ones too";
    // Back to the bare soil, and open to planting again.
    EXPECT_EQ(plot.m_anim->m_name, "build300");
    EXPECT_TRUE(dynamic_cast<PlantBase&>(plot).canPlant());
}

// What changes round a building in hand, such as a neighbour that is finished and takes a new shape, may change
// whether it can stand where it is shown: its footprint says so without being moved.
TEST_F(BuildingTouchTest, TheFootprintOfABuildingInHandFollowsWhetherItMayStandThere) {
    openTown();
    BuildingBase& plot = startPlacing(CropPlot);
    dragToCell(plot, FREE_CELL);
    EXPECT_EQ(plot.m_pSubstrateGridSprite->frame()->name, "build_sg_2.png");
    const uint32_t other = building(Base).m_id;
    // Marks a part of the site as taken by another building, without touching the plot. Only a
    // footprint that checks again by itself can turn red now.
    town().setBuildingGridInfo(FREE_CELL, other, 2, 2);
    play(0.3f);
    EXPECT_EQ(plot.m_pSubstrateGridSprite->frame()->name, "build_sr_2.png");
    // The site is free again, so the footprint must turn back and the purchase must go through.
    town().removeBuildingGridInfo(FREE_CELL, 2, 2);
    play(0.3f);
    EXPECT_EQ(plot.m_pSubstrateGridSprite->frame()->name, "build_sg_2.png");
    tap("ui_b_yes.png");
    play(0.4f);
    EXPECT_EQ(savedCell(plot), FREE_CELL);
}

// "Crop Plot is built!" comes while the plot is selected: it stands off the plot, its title and its action bar.
TEST_F(BuildingTouchTest, AToastStandsOffTheSelectedBuildingAndItsActionBar) {
    openTown();
    BuildingBase& plot = startPlacing(CropPlot);
    dragToCell(plot, FREE_CELL);
    tap("ui_b_yes.png");
    // Discards what the purchase said, so the line waited for below is the one about the finished
    // build.
    takeToasts();
    skipTheBuild();
    ASSERT_TRUE(playUntil([&] { return !GameMessage::getInstance()->lines().empty(); }));
    select(plot);
    play(0.6f);
    // Without a line on the screen the loop below would have nothing to check and would pass.
    ASSERT_FALSE(GameMessage::getInstance()->lines().empty());
    const std::vector<std::pair<const char*, Rect>> selection{{"the plot", plot.m_anim->worldBounds()},
                                                              {"its title", plot.m_pNameText->worldBounds()},
                                                              {"its action bar", town().m_opMenu->shownBounds()}};
    // The frame around the text is compared, not the text alone, because the frame is what covers
    // things.
    for (const Text* line : GameMessage::getInstance()->lines()) {
        for (const auto& [what, area] : selection)
            EXPECT_FALSE(line->parent()->worldBounds().overlaps(area)) << line->text() << " covers " << what;
    }
}

// A building that stays selected while its produce grows gives it up to a tap on it, as it would unselected, and so
// does one that is tapped while another is being placed.
TEST_F(BuildingTouchTest, ABuildingIsCollectedByATapOnItWhetherItOrAnotherIsSelected) {
    openTown(withPlots(1));
    BuildingBase& plot = building(CropPlot);
    select(plot);
    tap("ui_b_zhong.png");
    tap("seed_dlg_item_1");
    settle();
    // Long enough for the radishes to ripen while the plot stays selected.
    skip(21);
    ASSERT_EQ(town().m_selectedBuilding, &plot);
    ASSERT_TRUE(plot.canCollect());
    tapBuilding(plot);
    EXPECT_EQ(harvestRequests(), 1u);
    EXPECT_EQ(data().getItemCount(RADISHES), 4);
    // Collecting neither drops nor moves the selection, so the plot can be planted again at once
    // from the same bar.
    EXPECT_EQ(town().m_selectedBuilding, &plot);
    EXPECT_THAT(menuItems(), Contains(MENU_PLANT));

    BuildingBase& house = building(House);
    select(house);
    skip(120);
    ASSERT_TRUE(house.canCollect());
    int gold = data().getGold();
    tapBuilding(house);
    EXPECT_GT(data().getGold(), gold);
    EXPECT_EQ(town().m_selectedBuilding, &house);

    // And while another is being placed, which keeps the selection.
    skip(120);
    ASSERT_TRUE(house.canCollect());
    BuildingBase& placing = startPlacing(CropPlot);
    // Taken again here because the house paid out once already.
    gold = data().getGold();
    tapAt(tapPointOf(house));
    settle();
    EXPECT_GT(data().getGold(), gold);
    // The new building stays in hand: the tap on the house collects and does nothing more.
    EXPECT_EQ(town().m_selectedBuilding, &placing);
}

// Waits until each survivor has left the cell he started on and the farmer is at work on the plot,
// checking on the way that none walks over blocked ground.
TEST_F(BuildingTouchTest, TheServersSurvivorsWalkRoundTheTownAndTheFarmerWorksAPlot) {
    openTown(withPlots(1));
    const BuildingBase& plot = building(CropPlot);
    Animal* farmer = town().getRole(data().getRoleByDef(Who::FARMER)->m_id);
    ASSERT_NE(farmer, nullptr);
    std::map<uint32_t, engine::Vec2> start;
    for (const auto& [id, unit] : town().m_roles) start[id] = unit->getMapIndex();
    ASSERT_GE(start.size(), 3u);

    std::set<uint32_t> movers;
    ASSERT_TRUE(playUntil(
        [&] {
            for (const auto& [id, unit] : town().m_roles) {
                // Units walk from left corner to left corner, so they brush the cells along their way.
                const engine::Vec2 cell =
                    town().getMapData()->nodePointToMapIndex(unit->position() + engine::Vec2(16, 0));
                // A null grid is a cell outside the map, and counts as a failure like a blocked
                // one.
                const auto* grid = town().getMapData()->getGridInfo(cell);
                EXPECT_TRUE(grid && grid->canMove) << unit->m_roleId;
                if (unit->getMapIndex() != start[id]) movers.insert(id);
            }
            const bool working = farmer->getState() == AS_ATTACK && farmer->m_target.get() == &plot;
            // A failed check ends the wait at once instead of repeating itself for the rest of the
            // three minutes.
            return HasFailure() || (working && movers.size() == start.size());
        },
        180));
}

TEST_F(BuildingTouchTest, ARefusedHarvestIsGivenUp) {
    openTown(withPlots(1, RADISH));
    // The plot vanishes from the server while the client still shows it ripe, so each request for
    // its harvest is refused.
    BuildingBase& plot = building(CropPlot);
    serverDoes([&](server::Request& request) { request.player().buildings.erase(static_cast<int>(plot.m_id)); });
    tapBuilding(plot);
    play(15);
    // The tap's own request and 30 more within the 15 seconds, 31 in all.
    EXPECT_EQ(harvestRequests(), 1u + 30);
}

TEST_F(BuildingTouchTest, ATreeIsTappedByItsCrownCannotBeMovedAndIsCleared) {
    openTown();
    // The counted reference keeps the tree alive after it leaves the town; without it the look at
    // its picture at the end would read freed memory.
    const RefPtr<BuildingBase> pine = &building(PINE);
    const Vec2 cell = pine->getMapIndex();
    lookAt(*pine);
    // Four fifths of the way up the picture, well above the footprint, so only the crown can take
    // the tap.
    tapAt(screenPointOf(*pine) + pine->getTopPos() * 0.8f);
    ASSERT_EQ(town().m_selectedBuilding, pine);
    dragToCell(*pine, cell + Vec2(2, 0));
    EXPECT_EQ(pine->getShowMapIndex(), cell);

    const int wood = data().getWood();
    tap("ui_b_chan.png");
    tap("btn_ok");
    settle();
    EXPECT_GT(data().getWood(), wood);
    // The two by two cells are given back to the grid.
    EXPECT_TRUE(town().isCanBuilding(cell, NEW_BUILDING_UID, 2, 2));
    EXPECT_FALSE(pine->m_anim) << "its pictures go even while something holds it";
    EXPECT_EQ(town().m_selectedBuilding, nullptr);
}

TEST_F(BuildingTouchTest, AClickElsewhereDoesWhatItPointsAtAndLetsGoOfTheSelection) {
    openTown([](server::Player& player) {
        test::makeVeteran(player);
        test::haveBuilding(player, House, 3);
    });
    BuildingBase& storehouse = building(Storehouse);
    BuildingBase& house = building(House);
    // An assertion that fails in here leaves only the lambda, and the test itself goes on.
    const auto closeTheDialog = [&] {
        tap("button_close");
        settle();
        ASSERT_FALSE(topDialog());
    };

    // A button of the HUD, and the merchant on the map, each open their dialog at the first click.
    select(storehouse);
    tap("btn_option");
    EXPECT_TRUE(topDialog<OptionDlg>());
    EXPECT_FALSE(town().m_selectedBuilding);
    closeTheDialog();
    select(storehouse);
    // Aims 20 units above his position, which puts the point on his body and not at his feet.
    tapAt(town().toWorld(town().m_merchant->position() + Vec2(0, 20)));
    settle();
    EXPECT_TRUE(topDialog<ShopDlg>());
    EXPECT_FALSE(town().m_selectedBuilding);
    closeTheDialog();

    // Another building's produce bubble collects at once.
    skip(60);
    ASSERT_TRUE(playUntil([&] { return house.m_resourceReady; }));
    select(storehouse);
    lookAt(house);
    // Counted before the tap, as the sounds of the whole test stay in the list.
    const size_t harvests = harvestRequests();
    tapAt(house.m_pResourceTips->m_button->worldBounds().center());
    settle();
    EXPECT_EQ(harvestRequests(), harvests + 1);
    EXPECT_FALSE(town().m_selectedBuilding);

    // The building itself, its title, its bar and the dialogs that the bar opens keep it.
    select(storehouse);
    // Neither its title, its foot nor its info button counts as elsewhere, and closing the dialog
    // must not let go of it either.
    tapAt(storehouse.m_pNameText->worldBounds().center());
    tapAt(footOf(storehouse));
    tap("ui_b_info.png");
    ASSERT_TRUE(topDialog());
    closeTheDialog();
    EXPECT_EQ(town().m_selectedBuilding, &storehouse);
}

TEST_F(BuildingTouchTest, EscLetsGoOfTheSelectionOrOfAPlacementBeforeItAsksToLeave) {
    openTown();
    BuildingBase& storehouse = building(Storehouse);
    // Lets go of the Esc key and waits for what follows. Each call may undo one thing only.
    const auto escape = [this] {
        releaseEscape(app);
        settle();
    };
    select(storehouse);
    escape();
    EXPECT_FALSE(town().m_selectedBuilding);
    EXPECT_FALSE(topDialog());

    // A dialog over the town takes Esc first.
    select(storehouse);
    tap("ui_b_info.png");
    ASSERT_TRUE(topDialog());
    escape();
    EXPECT_FALSE(topDialog());
    EXPECT_EQ(town().m_selectedBuilding, &storehouse);
    // The first Esc went to the dialog, so a second is needed for the selection.
    escape();
    EXPECT_FALSE(town().m_selectedBuilding);

    // A placement is given up whole: the building in hand, its temporary id and the selection go
    // with one press, and no question is asked.
    startPlacing(CropPlot);
    escape();
    EXPECT_FALSE(town().m_newBuilding);
    EXPECT_FALSE(town().getBuilding(NEW_BUILDING_UID));
    EXPECT_FALSE(town().m_selectedBuilding);
    EXPECT_FALSE(topDialog());

    // Nothing is left to let go of, so this press is the first that asks about leaving.
    escape();
    auto* question = topDialog<MessageDialog>();
    ASSERT_TRUE(question);
    // The text is looked up inside this dialog, so another label of the same name cannot be read
    // by mistake.
    EXPECT_EQ(textOf({question, "text_msg"}), text("S_INFO_EXITGAME"));
}

}  // namespace
