/*
 * Drives the running world map scene through taps, drags, pinches and window changes, then checks
 * where things stand, what is shown and what has changed in the client's data or on the server. A
 * test first sets up the player in the callback given to openWorldMap, since the map opens from
 * that state. It then acts on the map layer, the HUD or the data, lets time pass with play, settle
 * or skip, and reads the widgets again. The tests of town panels share one routine: close the open
 * panel, shift the map to put a town at a chosen spot, click the town, wait for the glide, and
 * compare the panel with the HUD. The last part runs once per language and mostly saves pictures,
 * with layout checks in between.
 */
#include "Dialogs/People/DialogTreatment.h"
#include "Dialogs/Social/NewFriendDialog.h"
#include "Scenes/OptionDlg.h"
#include "Town/Effects.h"
#include "Town/GameLayer.h"
#include "Town/MapCover.h"
#include "UI/BattleHud.h"
#include "UI/TalkManager.h"
#include "UI/WorldMapSkyLayer.h"
#include "UI/WorldMapUILayer.h"
#include "engine/io/Settings.h"
#include "engine/scene/Stage.h"
#include "tests/UI/HudSweep.h"
#include "tests/play/support/WorldTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class WorldMapTest : public WorldTest {
protected:
    // The window's rectangle in the map's own coordinates. The inverse transform takes in both the
    // map's position and its zoom, so at scale 0.6 the same window covers more map units than at
    // scale 1.
    Rect viewOnMap() { return map().toWorldTransform().inverse().bounds(stage().visibleRect()); }
    /// The HUD's texts, buttons, pictures and plates, where they stand in the window.
    std::vector<std::pair<std::string, Rect>> hudPieces() {
        std::vector<std::pair<std::string, Rect>> pieces;
        std::function<void(Node*)> visit = [&](Node* node) {
            // A hidden node ends the walk for its whole subtree, so children of a closed part of
            // the HUD are not counted as obstacles.
            if (!node->isShown()) return;
            // A panel counts when it has a frame, that is, when it draws something. A bare panel
            // that merely groups others is passed over, though its children are still visited;
            // otherwise a layout container as large as the window would overlap everything.
            const auto* panel = dynamic_cast<Panel*>(node);
            if (dynamic_cast<Text*>(node) || dynamic_cast<Button*>(node) || dynamic_cast<Image*>(node) ||
                (panel && panel->frame())) {
                pieces.emplace_back(node->name(), node->worldBounds());
            }
            for (Node* child : node->children()) visit(child);
        };
        visit(runningScene<WorldMapScene>()->m_uiLayer);
        return pieces;
    }
    /// Moves the map so that the town's middle is at that share of the window.
    void standTownAt(Town& town, Vec2 share) {
        const Rect view = stage().visibleRect();
        const Vec2 spot = view.origin + Vec2{view.size.width * share.x, view.size.height * share.y};
        // The shift is the gap between the wanted spot and the town's present centre, both in
        // window points, so it can be added to the map's position at any zoom. A share of {0.5,
        // 0.5} puts the town in the middle, and a y near 1 puts it at the top, under the upper
        // bars.
        map().setPosition(map().position() + spot - centerOf(&town));
    }
    // Three conditions together: the panel lies inside the window, it meets no piece of the HUD,
    // and its button takes a tap. The name of the overlapped piece goes into the failure message.
    // Call it after the glide has ended, since it reads the positions of that moment.
    void expectWholeAndClear(const char* tips, const std::string& where) {
        const Rect panel = widget(tips)->worldBounds();
        const Rect view = stage().visibleRect();
        // Two opposite corners are enough: both rectangles are upright, so when the view holds
        // these two it holds the whole panel.
        EXPECT_TRUE(view.contains(panel.origin) && view.contains({panel.right(), panel.top()})) << where;
        for (const auto& [name, piece] : hudPieces()) EXPECT_FALSE(panel.overlaps(piece)) << where << " under " << name;
        EXPECT_TRUE(canTap(std::string(tips) + "/btn_do")) << where;
    }
    // Places a neighbour's pin as if the server had suggested the player. The x and y are map
    // units counted from the home town, not from the map's corner.
    void suggestFriend(int id, const std::string& name, int x, int y) {
        // The record goes in before the event is raised, because the event carries the id and not
        // the name or place; a listener has to look those up.
        data().pushLocalNewFriendData({id, name, x, y});
        hx::raise(nullptr, EVT_FIND_PLAYER_RESULT, 0, id);
    }
};

TEST_F(WorldMapTest, DragsAndZoomsWithinTheMapAndTellsThemFromAClick) {
    openWorldMap();
    resizeWindow(1024, 768);
    const Vec2 middle = stage().visibleRect().center();
    EXPECT_EQ(centerOf("town_0"), middle);

    // The limit between a click and a drag lies between these two moves: 11 points move the map
    // and select nothing, while 9 points still count as a click on the home town in the middle.
    // Home has no action button, so btn_do stays hidden.
    drag(middle, middle + Vec2{11, 0});
    input().wheel(middle, -1);
    EXPECT_EQ(map().m_selectedTownId, WorldMapLayer::NO_TOWN);
    drag(middle, middle + Vec2{9, 0});
    EXPECT_EQ(map().m_selectedTownId, Town::HOME_ID);
    EXPECT_FALSE(isShown("btn_do"));

    // Zooming in stops at scale 1, whatever the wheel did before, which gives the next pinch a
    // known start.
    input().pinch(middle, 1.25f);
    EXPECT_EQ(map().scale(), 1);
    // The map point under the fingers has to stay under them while the scale changes, so it is
    // noted before the pinch and compared after it. The 0.9 counts twice here: 0.9 x 0.9 = 0.81.
    const Vec2 pivot = map().toLocal({400, 300});
    input().pinch({400, 300}, 0.9f);
    EXPECT_NEAR(map().scale(), 0.81f, 0.001f);
    EXPECT_LT((map().toLocal({400, 300}) - pivot).length(), 0.1f);
    // From 0.81 a pinch by a half would go well below the lower limit, so the scale ends exactly
    // at 0.6.
    input().pinch(middle, 0.5f);
    EXPECT_EQ(map().scale(), 0.6f);

    // A drag far beyond the map's size stops when the map's corner at (0, 0) meets the window's
    // corner.
    drag(middle, middle + Vec2{5000, 5000});
    EXPECT_LT(viewOnMap().origin.length(), 0.1f);
    drag(middle, middle - Vec2{5000, 5000});
    // The window changes shape while the view rests against the far corner. The map has to be
    // fitted again, or the new shape would leave a gap beyond its edges at 3000 and 2200.
    resizeWindow(1136, 640);
    EXPECT_NEAR(viewOnMap().right(), 3000, 0.1f);
    EXPECT_NEAR(viewOnMap().top(), 2200, 0.1f);
}

TEST_F(WorldMapTest, NothingThatTheHudDrawsLetsATouchThroughToTheMapOrTheBattlefield) {
    // A veteran with a town held by monsters gives the HUD more to show, and gives the second half
    // of the test a town to attack.
    openWorldMap([](server::Player& player) {
        test::makeVeteran(player);
        haveTown(player, NEAREST_TOWN, State::HeldByMonsters);
    });
    expectNothingReachesTheMap(*runningScene<WorldMapScene>()->m_uiLayer->layoutRoot(), map());
    attack(NEAREST_TOWN);
    play(2);
    // The cast to a reference throws if the battle runs with another kind of HUD, so the test
    // cannot pass by sweeping the wrong layer.
    expectNothingReachesTheMap(*dynamic_cast<BattleHud&>(*mainScene().m_uiLayer).layoutRoot(),
                               *mainScene().m_gameLayer, 1);
}

TEST_F(WorldMapTest, ShowsWhatLinksReachAndWhatTheServerNames) {
    // The links are changed before the map opens, as the map is built from them. Towns 0 and 1
    // link to each other and are reached from home; -5 and 99 name no town and give one log line
    // each. Towns 3 and 4 link just to each other, so nothing leads to them: two towns in all.
    auto& rows = tables().m_towns;
    rows[0].links = {1, -5, 99};
    rows[1].links = {0};
    rows[3].links = {4};
    rows[4].links = {3};
    openWorldMap();
    EXPECT_EQ(map().m_towns.size(), 2u);
    EXPECT_EQ(logged("town.csv配置问题").size(), 2u);

    // The round of tax now running began this second.
    data().m_towns[3] = {.townId = 3, .state = TOWN_HELD, .monLevel = 2, .extraValue = GameData::getTimeSecondNow()};
    // One unit of protection is ten minutes: 8 gives 80 minutes, or 1h20m, and 9 gives 1h30m. The
    // mark changes from low to ok between these two. A negative value reads as no guard at all and
    // uses the low mark.
    for (const auto& [protect, shown, shield] : {std::tuple{8, "1h20m", "town_3/txt_protect_low"},
                                                 {9, "1h30m", "town_3/txt_protect_ok"},
                                                 {-2, "No guard", "town_3/txt_protect_low"}}) {
        data().m_towns[3].protect = protect;
        hx::raise(nullptr, EVT_TOWN_DATA, 3);
        EXPECT_EQ(textOf("town_3/txt_protect"), shown);
        EXPECT_TRUE(isShown(shield)) << protect;
    }
    // Once the server names town 3 it appears, and town 4 comes with it over the link between
    // them: two towns before, four now.
    EXPECT_EQ(map().m_towns.size(), 4u);
}

TEST_F(WorldMapTest, EveryTownsPanelComesIntoViewWhole) {
    openWorldMap([](server::Player& player) {
        for (int id = 1; id <= 24; ++id) haveTown(player, id, State::HeldByMonsters);
    });
    // A wide, low window leaves the least height for a panel, which makes it the hard case for
    // towns near the map's edges.
    resizeWindow(1260, 540);
    for (int id = 1; id <= 24; ++id) {
        tapTown(id);
        const Rect panel = widget("tips1")->worldBounds();
        EXPECT_TRUE(stage().visibleRect().contains({panel.left(), panel.top()})) << id;
        EXPECT_TRUE(stage().visibleRect().contains({panel.right(), panel.top()})) << id;
        EXPECT_TRUE(canTap("tips1/btn_do")) << id;
        // An offset of 0 means that the list of resources fits its frame, with nothing left to
        // scroll to.
        EXPECT_EQ(widget<ListView>("lv_res")->maxOffset(), 0) << id;
    }
}

TEST_F(WorldMapTest, APanelOpensWholeAndClearOfTheHudWhereverItsTownStands) {
    openWorldMap([](server::Player& player) {
        haveTown(player, 1, State::HeldByMonsters);
        haveTown(player, 4, State::HeldByPlayer);
    });
    // Spots along the window's edges and corners, where the panel has to move or the map has to
    // glide, and the middle as the plain case.
    const Vec2 spots[] = {{0.08f, 0.92f}, {0.5f, 0.95f}, {0.8f, 0.94f}, {0.95f, 0.5f},
                          {0.88f, 0.1f},  {0.5f, 0.05f}, {0.08f, 0.1f}, {0.5f, 0.5f}};
    for (const auto& [width, height] : {std::pair{1024, 768}, {1260, 540}, {1136, 640}}) {
        resizeWindow(width, height);
        // Each id stands for one kind of panel: tips1 for a town held by monsters, tips2 for one
        // held by the player, tips0 for one not yet explored.
        for (const auto& [id, tips] : {std::pair{1, "tips1"}, {4, "tips2"}, {3, "tips0"}}) {  // 3 is within range
            for (const Vec2 spot : spots) {
                // Closing the last panel first makes each spot a fresh opening. The town is then
                // placed, and the click comes last, because the panel picks its place from where
                // the town stands at that moment.
                map().onTownClick(nullptr);
                standTownAt(*map().m_towns.at(id), spot);
                map().onTownClick(map().m_towns.at(id));
                play(0.8f);
                expectWholeAndClear(tips, fmt::format("town {} at {} {} in {}x{}", id, spot.x, spot.y, width, height));
            }
        }
    }
}

// Zoomed out or in, in every shape of window, a panel of a held or a guarded town opens clear of the bars.
TEST_F(WorldMapTest, APanelOpensClearOfTheHudAtEveryZoom) {
    openWorldMap([](server::Player& player) {
        // Odd ids are held by monsters and even ids by the player, and the choice between tips1
        // and tips2 further down relies on this same rule.
        for (int id = 1; id <= 6; ++id) haveTown(player, id, id % 2 ? State::HeldByMonsters : State::HeldByPlayer, 3);
    });
    for (const auto& [width, height] : {std::pair{1024, 768}, {1136, 640}, {1493, 640}}) {
        resizeWindow(width, height);
        for (const float zoom : {0.6f, 0.8f, 1.f}) {
            // The scale is set before the town is placed, since a change of scale moves the towns
            // in the window.
            map().setScale(zoom);
            for (const int id : {1, 2, 4}) {
                for (const Vec2 spot : {Vec2{0.7f, 0.9f}, {0.3f, 0.95f}, {0.8f, 0.25f}}) {
                    map().onTownClick(nullptr);
                    standTownAt(*map().m_towns.at(id), spot);
                    map().onTownClick(map().m_towns.at(id));
                    play(0.8f);
                    const char* tips = id % 2 ? "tips1" : "tips2";
                    const std::string where =
                        fmt::format("town {} at {} {} in {}x{} zoomed {}", id, spot.x, spot.y, width, height, zoom);
                    expectWholeAndClear(tips, where);
                    // Its words keep their size on the screen, however far the map is zoomed out.
                    EXPECT_NEAR(widget(tips)->worldBounds().size.width, widget(tips)->size().width, 1) << where;
                }
            }
        }
    }
}

// The panel of a town tapped leaves the neighbours' pins in sight where that takes a short way more of the map's glide;
// it does not throw the view across the map for one.
TEST_F(WorldMapTest, APanelSparesTheNeighboursPinsOnlyAShortWayFurther) {
    openWorldMap([](server::Player& player) { haveTown(player, 1, State::HeldByMonsters); });
    Town& farm = *map().m_towns.at(1);
    for (const auto& [width, height] : {std::pair{1024, 768}, {1136, 640}, {1493, 640}}) {
        // A new player for each window has an id of its own, so the pin looked up below is the one
        // placed in this round.
        const auto robin = addOtherPlayer([](server::Player& other) { other.name = "Robin"; });
        resizeWindow(width, height);
        // Opens the farm's panel from the same starting place each time and returns how far the
        // map travelled. The start is read after the town is placed, so that shift is not counted.
        // Two calls can therefore be compared: one without the pin, one with it.
        const auto glide = [&] {
            map().onTownClick(nullptr);
            standTownAt(farm, {0.5f, 0.45f});
            const Vec2 before = map().position();
            map().onTownClick(&farm);
            play(0.8f);
            return (map().position() - before).length();
        };
        const float bare = glide();
        // A pin where the panel chose to stand.
        const Vec2 there = map().toLocal(widget("tips1")->worldBounds().center()) - map().m_towns.at(0)->position();
        // The panel's centre was turned into map units from home above, which is what a suggestion
        // takes. The cast drops the fraction, a shift of less than one unit.
        suggestFriend(robin->id(), "Robin", static_cast<int>(there.x), static_cast<int>(there.y));
        const std::string where = fmt::format("in {}x{}", width, height);
        const Rect pin = drawnBounds(*map().m_newFriends.at(robin->id()));
        // Without this overlap the second glide would have nothing to avoid and the limit below
        // would prove nothing.
        ASSERT_TRUE(widget("tips1")->worldBounds().overlaps(pin)) << where;
        // The pin may cost at most 81 points more than the bare glide: if that was 40, up to 121
        // is accepted.
        EXPECT_LE(glide(), bare + 81) << where;
        expectWholeAndClear("tips1", where);
    }
    saveScreen("world_popup_beside_pin");
}

// From the map's first view, a tap on a town near home moves the map no more than a little: the panel of Clover
// Acres, beside the Guarded panel, threw it 230 points to keep a pin in sight.
TEST_F(WorldMapTest, ATapOnATownNearHomeMovesTheMapOnlyALittle) {
    openWorldMap([](server::Player& player) {
        for (const int id : {1, 3, 4}) haveTown(player, id, State::HeldByPlayer);
    });
    const Vec2 first = map().position();
    for (const int id : {1, 3, 4}) {
        map().onTownClick(nullptr);
        // Each town is tried from the first view, not from where the previous panel left the map.
        // The half second that follows lets any movement end before the distance is measured.
        map().setPosition(first);
        play(0.5f);
        const Vec2 before = map().position();
        map().onTownClick(map().m_towns.at(id));
        play(1);
        EXPECT_LT((map().position() - before).length(), 150) << "town " << id;
        expectWholeAndClear("tips2", fmt::format("town {}", id));
    }
}

TEST_F(WorldMapTest, APanelMovesClearOfTheHudWhenTheWindowChangesUnderIt) {
    openWorldMap([](server::Player& player) { haveTown(player, 1, State::HeldByMonsters); });
    Town& farm = *map().m_towns.at(1);
    for (const Vec2 spot : {Vec2{0.75f, 0.12f}, {0.85f, 0.3f}, {0.5f, 0.9f}, {0.1f, 0.85f}}) {
        resizeWindow(1136, 640);
        map().onTownClick(nullptr);
        standTownAt(farm, spot);
        map().onTownClick(&farm);
        play(0.8f);
        expectWholeAndClear("tips1", fmt::format("opened at {} {}", spot.x, spot.y));
        // The window changes with the panel open and no click in between, so the panel has to find
        // its new place in answer to the change itself.
        resizeWindow(1260, 540);
        play(0.8f);
        expectWholeAndClear("tips1", fmt::format("at {} {} after the window changed", spot.x, spot.y));
    }
}

// The panel of a town just explored is taller than the one that explored it, and its Attack button stood under the
// guarded towns' panel, where the map did not move.
TEST_F(WorldMapTest, ThePanelOfATownJustExploredStandsClearOfTheHud) {
    openWorldMap([](server::Player& player) { test::makeVeteran(player); });
    // Finds a town that is still unexplored and open to a low enough level. Each round explores
    // the town it was given, so the next call finds another. Running out throws, which fails the
    // test rather than letting it end early.
    const auto unexplored = [&] {
        for (const auto& [id, town] : map().m_towns) {
            if (town->m_state == TOWN_UNEXPLORED && tables().getTownInfo(id)->needLevel <= 5) return town;
        }
        throw std::runtime_error("no town is left to explore");
    };
    for (const Vec2 spot : {Vec2{0.74f, 0.6f}, {0.5f, 0.3f}, {0.3f, 0.62f}, {0.85f, 0.45f}, {0.6f, 0.7f}}) {
        Town* town = unexplored();
        const std::string where = fmt::format("town {} at {} {}", town->m_id, spot.x, spot.y);
        map().onTownClick(nullptr);
        standTownAt(*town, spot);
        map().onTownClick(town);
        play(0.8f);
        expectWholeAndClear("tips0", where);
        // The tap swaps the panel: tips0 gives way to the taller tips1 for the same town. Settling
        // comes first, then the time for a glide, and the new panel is judged where it comes to
        // rest.
        tap("tips0/btn_do");
        settle();
        play(0.8f);
        ASSERT_TRUE(isShown("tips1")) << where;
        expectWholeAndClear("tips1", where + ", explored");
        EXPECT_THAT(layoutFaults(), testing::IsEmpty()) << where;
    }
}

// Exploring threw the view a third of the window away, to spare the neighbours' pins or to stand the grown panel on
// its town, where the panel had room with the map where it was.
TEST_F(WorldMapTest, ExploringMovesTheViewOnlyAsFarAsTheGrownPanelNeeds) {
    openWorldMap([](server::Player& player) { test::makeVeteran(player); });
    for (const auto& [id, spot] : {std::pair{2, Vec2{0.5f, 0.3f}}, {3, {0.3f, 0.62f}}, {1, {0.6f, 0.7f}}}) {
        Town& town = *map().m_towns.at(id);
        ASSERT_EQ(town.m_state, TOWN_UNEXPLORED);
        map().onTownClick(nullptr);
        standTownAt(town, spot);
        map().onTownClick(&town);
        play(0.8f);
        const Vec2 before = map().position();
        // Holds the old height as a negative number, because tips0 is gone once the town is
        // explored. Adding the new height below gives the growth: a panel going from 200 to 260
        // points would allow the map 60.
        const float grown = -widget("tips0")->worldBounds().size.height;
        tap("tips0/btn_do");
        settle();
        play(0.8f);
        ASSERT_TRUE(isShown("tips1")) << id;
        const float way = (map().position() - before).length();
        EXPECT_LE(way, grown + widget("tips1")->worldBounds().size.height) << "town " << id;
        expectWholeAndClear("tips1", fmt::format("town {}", id));
    }
}

TEST_F(WorldMapTest, ExploringNeedsTheRadarAndOffersDiamondsForAShortfall) {
    openWorldMap([](server::Player& player) {
        player.gold = 10;
        player.diamonds = 2;
    });
    // Out of range, the button is off and the radar that it needs is said in red, before any press.
    const auto needSaidInRed = [&] { return widget<Text>("tips0/txt_title")->style().color.r > 160; };
    tapTown(5);
    EXPECT_FALSE(widget("tips0/btn_do")->isEnabled());
    EXPECT_TRUE(needSaidInRed());
    saveScreen("explore_out_of_range");
    // Pressing the disabled button raises no toast, as the title already tells what is missing.
    tapDisabled("tips0/btn_do");
    EXPECT_THAT(takeToasts(), testing::IsEmpty());

    // Zooming out brings more of the map into the window before the next town is tapped.
    input().pinch(stage().visibleRect().center(), 0.5f);
    tapTown(3);  // 115 gold, at 50 to the diamond
    EXPECT_TRUE(widget("tips0/btn_do")->isEnabled());
    EXPECT_FALSE(needSaidInRed());
    tap("tips0/btn_do");
    settle();
    // With 10 gold in hand, 105 of the 115 is missing. At 50 to the diamond that is 2.1, and the
    // button asks for 2, which is all the player has; after the purchase 0 are left.
    EXPECT_EQ(textOf("btn_ok"), "2");
    // Equal sizes mean that the button is drawn at its own scale. The HUD's option button cannot
    // be tapped while the question is open.
    EXPECT_EQ(widget("btn_ok")->worldBounds().size, widget("btn_ok")->size());
    EXPECT_FALSE(canTap("btn_option"));
    tap("btn_ok");
    settle();
    EXPECT_TRUE(isShown("tips1"));
    EXPECT_EQ(player().diamonds, 0);

    // The diamonds are spent now, so the same steps lead to the question about the shop, and the
    // town stays unexplored.
    tapTown(4);
    tap("tips0/btn_do");
    tap("btn_ok");
    settle();
    EXPECT_EQ(textOf("text_msg"), text("S_REQUESTGAMEGOLDSHOP"));
    tap("btn_ok");
    EXPECT_EQ(map().m_towns[4]->m_state, TOWN_UNEXPLORED);
    goHome();
}

// Closing "Choose a guard" with its X left the town's panel open under it.
TEST_F(WorldMapTest, BackingOutOfADialogThatAPanelOpenedGoesBackToTheMap) {
    openWorldMap([](server::Player& player) {
        haveTown(player, 1, State::HeldByPlayer, 22);
        haveTown(player, 6, State::HeldByMonsters);
        player.gold = 10;  // so that exploring asks for diamonds
    });
    // The first three cases leave the same dialog in three ways: by its X, by the Escape key and
    // by a tap in the window's corner beside it. The last two leave the dialogs for an attack and
    // for an exploration that costs diamonds.
    const struct {
        int town;
        const char* tips;
        std::function<void()> backOut;
    } cases[] = {
        {1, "tips2", [&] { tap("button_close"); }},
        {1, "tips2", [&] { input().escapeKey(); }},
        {1, "tips2", [&] { tapAt(stage().visibleOrigin() + Vec2{4, 4}); }},
        {6, "tips1", [&] { tap("button_close"); }},
        {3, "tips0", [&] { tap("button_close"); }},
    };
    for (const auto& each : cases) {
        tapTown(each.town);
        tap(std::string(each.tips) + "/btn_do");
        settle();
        ASSERT_TRUE(topDialog()) << each.town;
        each.backOut();
        settle();
        EXPECT_FALSE(topDialog()) << each.town;
        EXPECT_FALSE(isShown(each.tips)) << each.town;
        // Hiding the panel is not enough: the town has to be deselected too, or the map would
        // still hold a selection with no panel to show for it.
        EXPECT_EQ(map().m_selectedTownId, WorldMapLayer::NO_TOWN) << each.town;
    }
    // A guard sent: the panel stays to show the town's new time.
    tapTown(1);
    tap("tips2/btn_do");
    tap("lv_items/#0");
    tap("btn_ok");
    settle();
    EXPECT_TRUE(isShown("tips2"));
    EXPECT_EQ(textOf("tips2/txt_protect"), guardTimeText(1));
}

TEST_F(WorldMapTest, AMarkerTakesTheClickFromATownAndStaysTillItsPlayerIsAFriend) {
    openWorldMap();
    ASSERT_EQ(map().m_newFriends.size(), 1u);  // the server's suggestion of the hour
    const auto robin = addOtherPlayer([](server::Player& other) { other.name = "Robin"; });
    const int me = player().id;
    const std::string pin = "player_" + std::to_string(robin->id());
    suggestFriend(robin->id(), "Robin", 270, 90);
    // The same suggestion twice gives one pin, as pins are kept by player id: the one from the
    // opening plus Robin's makes two.
    suggestFriend(robin->id(), "Robin", 270, 90);
    EXPECT_EQ(map().m_newFriends.size(), 2u);

    tapAt(centerOf(pin));
    settle();
    // The pin takes the tap for itself: no town is selected, and the dialog for a new friend opens
    // instead.
    EXPECT_EQ(map().m_selectedTownId, WorldMapLayer::NO_TOWN);
    EXPECT_TRUE(topDialog<NewFriendDialog>());
    EXPECT_EQ(textOf("Panel_body/text_name"), "Robin");
    press("btn_yes");
    EXPECT_EQ((robin->collect().last<int, int>(Msg::OnFriendRequest)), std::tuple(0, me));
    EXPECT_TRUE(isShown(pin)) << "the friend's pin stays";
    // The local record has to outlive the request, because the pin stays until the other player
    // answers. It goes together with the pin once the two are friends.
    EXPECT_TRUE(data().getLocalNewFriendData(robin->id()));

    tapAt(centerOf(pin));
    settle();
    EXPECT_FALSE(isShown("btn_yes"));
    EXPECT_EQ(textOf("text_sent"), text("S_NEWFRIEND_SENT"));
    input().escapeKey();
    settle();

    robin->ask(Msg::FriendResponse, me, 1);
    settle();
    EXPECT_TRUE(data().getFriendData(robin->id()));
    EXPECT_FALSE(isShown(pin)) << "a friend is no longer a suggestion";
    EXPECT_FALSE(data().getLocalNewFriendData(robin->id()));
}

// A built-in neighbour answers as a player would, a while later: until then the request is seen to wait, on the pin
// and in the dialog, in this sitting and the next.
TEST_F(WorldMapTest, ARequestFromAPinIsToldAndWaitsForItsAnswer) {
    constexpr int id = 100003;  // a built-in neighbour
    openWorldMap();
    const std::string name = server->player(id).name, pin = "player_" + std::to_string(id);
    ASSERT_TRUE(server->player(id).builtIn);
    suggestFriend(id, name, 270, 90);
    // Reads the words on the pin from its last child, and gives an empty text when there is no
    // pin. The lookup is made anew on each call, since the map is left and opened again during the
    // test.
    const auto pinSays = [&] {
        const auto shown = map().m_newFriends.find(id);
        return shown == map().m_newFriends.end() ? "" : textOf(shown->second->children().back().get());
    };
    EXPECT_EQ(pinSays(), name);
    tapAt(centerOf(pin));
    settle();
    // Clears the toasts gathered so far, so that the list read after the press holds the one about
    // the request.
    takeToasts();
    press("btn_yes");
    EXPECT_THAT(takeToasts(), ElementsAre(LStrings::format("S_NEWFRIEND_SENT_TO", name)));
    EXPECT_FALSE(data().getFriendData(id)) << "no friend before the answer";
    EXPECT_EQ(pinSays(), name + "\n" + text("S_NEWFRIEND_SENT"));
    saveScreen("friend_request_waits");
    // The answer is still to come after this wait of 30. The later wait of 31 takes the time past
    // it, and the request, now answered, turns into a friendship.
    skip(30);
    EXPECT_TRUE(isShown(pin));

    // Leaving and entering again makes the client load its state anew, so a request that is still
    // known afterwards came from the server and not from memory.
    goHome();
    reenterTown();
    EXPECT_TRUE(data().hasAskedToBeFriends(id)) << "the server keeps the request";
    play(2);
    tap("btn_worldmap");
    settle();
    EXPECT_EQ(pinSays(), name + "\n" + text("S_NEWFRIEND_SENT"));
    tapAt(centerOf(pin));
    settle();
    EXPECT_EQ(textOf("text_sent"), text("S_NEWFRIEND_SENT"));
    input().escapeKey();
    settle();

    skip(31);
    EXPECT_TRUE(data().getFriendData(id));
    EXPECT_FALSE(data().hasAskedToBeFriends(id));
    EXPECT_FALSE(isShown(pin)) << "a friend is no longer a suggestion";
}

TEST_F(WorldMapTest, TheGuideGreetsAndTheHudOpensItsDialogs) {
    const std::string heard = TalkManager::heardKey(TALK_WORLD_MAP);
    openWorldMap([&](server::Player& player) {
        // Marks the guide's talk as not yet heard, before the map opens and decides whether to
        // play it. The wounded hero with 0 health is what makes the treatment button appear.
        settings().setBool(heard, false);
        server::Role& wounded = player.roles.rbegin()->second;
        wounded.hp = 0;
        wounded.hpTime = START_TIME;
    });
    EXPECT_TRUE(playUntil([&] { return settings().getBool(heard); }));
    // Taps through the guide's lines until the HUD can be used. The number of lines does not
    // matter, as the loop ends when the option button takes a tap.
    ASSERT_TRUE(playUntil([&] {
        tapAt({20, 200});
        return bool(canTap("btn_option"));
    }));

    tap("btn_option");
    EXPECT_TRUE(topDialog<OptionDlg>());
    tap("button_close");
    tap("btn_treatment");
    EXPECT_TRUE(topDialog<DialogTreatment>());
    // The wait is long enough for the hero to heal, and with nobody left to treat, the button goes
    // away.
    skip(3600);
    EXPECT_TRUE(playUntil([&] { return !isShown("btn_treatment"); }, 2));
}

TEST_F(WorldMapTest, TheSkyKeepsItsCloudsAndFollowsTheMap) {
    openWorldMap();
    auto* sky = make<WorldMapSkyLayer>();
    scene().addChild(sky);
    // Six hundred steps of one second let clouds drift off and be replaced; their number must
    // neither run out nor pile up.
    for (int i = 0; i < 600; ++i) sky->update(1);
    EXPECT_NEAR(sky->children().size(), WorldMapSkyLayer::CLOUD_COUNT, 2);

    // Moves the map much further than the sky can follow. The sky has to stop with its right edge
    // at the window's, so that no bare strip shows.
    map().setPosition({-5000, 0});
    EXPECT_NEAR(sky->bounds().right(), stage().visibleRect().right(), 0.1f);
    EXPECT_NEAR(sky->opacity(), 102, 1);
}

IN_EVERY_LANGUAGE(WorldScreens, WorldMapTest);

TEST_P(WorldScreens, Map) {
    openWorldMap([](server::Player& player) {
        haveTown(player, 1, State::HeldByPlayer, 22);
        haveTown(player, 2, State::HeldByPlayer, 5);
        haveTown(player, 4, State::HeldByMonsters);
        haveTown(player, 6, State::HeldByMonsters);
        player.towns[1].tax = 240;
    });
    suggestFriend(77, "Robin", -420, 30);
    play(2);
    saveScreen("world_map");
    for (const auto& [town, name] : {std::pair{3, "explore"}, {1, "guard"}, {6, "attack"}}) {
        tapTown(town);
        saveScreen(std::string("world_") + name);
    }
    tapTown(1);
    tap("tips2/btn_do");
    saveScreen("guard_picker");
    tap("lv_items/#0");
    saveScreen("guard_picker_chosen");
    tap("button_close");
    settle();
    // Comparing with a std::string compares the letters and not the pointers. The pictures in
    // other window shapes are taken in English alone.
    if (GetParam() != std::string(Language::English)) return;
    resizeWindow(1260, 540);
    tapTown(6);
    saveScreen("world_map_21x9");
    resizeWindow(1024, 768);
    map().onTownClick(nullptr);
    input().pinch(stage().visibleRect().center(), 0.5f);
    drag({300, 300}, {3000, 3000});
    saveScreen("world_map_4x3");
    // Zoomed out, a town's panel keeps the size of its words.
    tapTown(4);
    saveScreen("world_popup_zoomed_out");
}

TEST_P(WorldScreens, PopupOfATownUnderTheBars) {
    openWorldMap([](server::Player& player) { haveTown(player, 1, State::HeldByMonsters); });
    Town& farm = *map().m_towns.at(1);
    standTownAt(farm, {0.72f, 0.97f});
    // The town's middle lies beneath the upper bars, so the tap goes 12 points above its lower
    // edge, where the town can still be reached. The check of the selected town proves that the
    // tap landed there.
    tapAt({centerOf(&farm).x, farm.worldBounds().bottom() + 12});
    play(0.8f);
    ASSERT_EQ(map().m_selectedTownId, 1);
    expectWholeAndClear("tips1", "under the bars");
    EXPECT_EQ(textOf("tips1/txt_town"), text("S_TOWN_1"));
    saveScreen("world_popup_top");
}

TEST_P(WorldScreens, PinsAndBadgesWaitUnderTheHudAndTheTaxRisesClearOfItsCounters) {
    openWorldMap([](server::Player& player) {
        haveTown(player, 1, State::HeldByPlayer, 22);
        player.towns[1].tax = 240;
    });
    suggestFriend(77, "Nell Rowan", 60, -40);
    Node& pin = *map().m_newFriends.at(77);
    const Rect home = widget("btn_back")->worldBounds();
    // The pin is laid right over the button and then with its centre at the button's left edge, 20
    // points above its top. It has to hide in both cases, as a partial overlap is enough to mix
    // the words.
    for (const Vec2 spot : {home.center(), Vec2{home.left(), home.top() + 20}}) {
        map().setPosition(map().position() + spot - pin.worldBounds().center());
        play(0.1f);
        ASSERT_TRUE(pin.worldBounds().overlaps(home));
        EXPECT_FALSE(pin.isShown());
        EXPECT_THAT(layoutFaults(), testing::IsEmpty());
    }
    Town& farm = *map().m_towns.at(1);
    map().setPosition(map().position() + home.center() - farm.badge()->worldBounds().center());
    play(0.1f);
    EXPECT_FALSE(farm.badge()->isShown());
    // Half out of the window, as under the HUD.
    const Rect window = stage().visibleRect();
    // Centring a label on the left or lower edge leaves half of it outside, and a label cut in
    // half is hidden as well.
    for (const Vec2 spot : {Vec2{window.left(), window.center().y}, Vec2{window.center().x, window.bottom()}}) {
        for (Node* label : {&pin, static_cast<Node*>(farm.badge())}) {
            map().setPosition(map().position() + spot - label->worldBounds().center());
            play(0.1f);
            EXPECT_FALSE(label->isShown()) << spot.x << "," << spot.y;
            EXPECT_THAT(layoutFaults(), testing::IsEmpty());
        }
    }
    // Back in open view both labels have to return, which shows that they were held back and not
    // removed.
    map().setPosition(map().position() + window.center() - pin.worldBounds().center() - Vec2{100, 0});
    play(0.1f);
    EXPECT_TRUE(pin.isShown() && farm.badge()->isShown());

    ASSERT_TRUE(playUntil([&] { return isShown("btn_tax"); }));
    tap("btn_tax");
    for (float played = 0; played < 2; played += FRAME) {
        step();
        ASSERT_THAT(layoutFaults(), testing::IsEmpty()) << "after " << played << " s";
        // A tolerance of half a frame picks the single step nearest to 0.6 seconds for the
        // picture.
        if (std::abs(played - 0.6f) < FRAME / 2) savePicture(GetParam() + std::string("/world_tax"));
    }
}

// The tax rises on the HUD, and waits while it meets the words of a town's popup on the map under it.
TEST_F(WorldMapTest, TheTaxWaitsForThePopupThatItRisesThrough) {
    openWorldMap([](server::Player& player) {
        haveTown(player, 1, State::HeldByPlayer, 22);
        player.towns[1].tax = 240;
    });
    tapTown(3);
    play(0.8f);
    ASSERT_TRUE(playUntil([&] { return isShown("btn_tax"); }));
    const Rect title = widget("tips0/txt_name")->worldBounds();
    // Puts the popup's title 50 points above the counter's panel and level with the tax button,
    // straight in the path of the rising tax.
    const Vec2 above{centerOf("btn_tax").x, widget("btn_tax")->parent()->worldBounds().top() + 50};
    map().setPosition(map().position() + above - title.center());
    play(0.1f);
    ASSERT_TRUE(isShown("tips0/txt_name"));
    tap("btn_tax");
    bool waited = false;
    for (float played = 0; played < 2; played += FRAME) {
        step();
        for (const Node* node : widget("btn_tax")->parent()->children()) {
            // The wait may last a few frames, so one sighting is kept for the rest of the loop.
            // Without it the test would also pass if the tax and the title never met, as there
            // would be no layout fault either way.
            if (dynamic_cast<const GetItemEffect*>(node)) waited = waited || node->isHeldBack();
        }
        ASSERT_THAT(layoutFaults(), testing::IsEmpty()) << "after " << played << " s";
    }
    EXPECT_TRUE(waited);
}

TEST_P(WorldScreens, Battle) {
    openWorldMap([](server::Player& player) {
        haveTown(player, NEAREST_TOWN, State::HeldByMonsters);
        haveTown(player, FAR_TOWN, State::HeldByMonsters);
    });
    attack(NEAREST_TOWN);
    play(5);
    saveScreen("battle_hud");
    awaitResult();
    saveScreen("battle_victory");
    returnToMap();
    attack(FAR_TOWN);
    // Opens the question about a retreat for its picture and closes it again, so the battle goes
    // on to its own end.
    tap("btn_cancel");
    saveScreen("battle_retreat");
    tap("button_close");
    awaitResult();
    saveScreen("battle_defeat");
}

}  // namespace
