#include "Town/Animal.h"
#include "Town/Bubbles.h"
#include "Town/Effects.h"
#include "Town/MailTips.h"
#include "Town/MapCover.h"
#include "UI/AlertBar.h"
#include "UI/GameUILayer.h"
#include "engine/ui/Image.h"
#include "server/rules/Goods.h"
#include "tests/Town/TownTest.h"
#include "tests/server_support/FullTown.h"
#include "tests/server_support/Prepared.h"

using namespace engine;

namespace {

struct Shown {
    const Text* text;
    Rect box;
};

void collectTexts(const Node& node, std::vector<Shown>& out) {
    if (!node.isShown() || node.opacity() == 0) return;
    if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->text().empty()) {
        out.push_back({text, node.toWorldTransform().bounds(text->textRect())});
    }
    for (const Node* child : node.children()) collectTexts(*child, out);
}

/// Each picture and text that the HUD draws.
void collectHud(const Node& node, std::vector<Rect>& out) {
    if (!node.isShown() || node.opacity() == 0) return;
    const auto* framed = dynamic_cast<const Framed*>(&node);
    if (framed && framed->frame()) out.push_back(node.worldBounds());
    if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->text().empty()) {
        out.push_back(node.toWorldTransform().bounds(text->textRect()));
    }
    for (const Node* child : node.children()) collectHud(*child, out);
}

class MapLabels : public TownTest {
protected:
    /// The map's shown texts that run into another one, or into the HUD.
    std::vector<std::string> crowdedTexts() {
        std::vector<Shown> texts;
        collectTexts(*town().getBuildNode(), texts);
        std::vector<Rect> hud;
        collectHud(*mainScene().m_uiLayer, hud);
        const Rect screen = stage().visibleRect();
        std::vector<std::string> found;
        for (auto one = texts.begin(); one != texts.end(); ++one) {
            if (!one->box.overlaps(screen)) continue;
            for (auto other = one + 1; other != texts.end(); ++other) {
                if (one->box.overlaps(other->box)) found.push_back(one->text->text() + " | " + other->text->text());
            }
            if (std::ranges::any_of(hud, [&](const Rect& box) { return box.overlaps(one->box); })) {
                found.push_back(one->text->text() + " | the HUD");
            }
        }
        return found;
    }
    /// Plays for a while, and expects no crowded texts at any moment.
    void expectRoomFor(float seconds) {
        for (float played = 0; played < seconds; played += 0.25f) {
            play(0.25f);
            ASSERT_THAT(crowdedTexts(), testing::IsEmpty()) << "after " << played << " s";
        }
    }
    /// Two visitors at least, for the labels to crowd.
    void broadcast() {
        broadcastForGuests();
        ASSERT_GE(data().m_guests.size(), 2u);
    }
};

IN_EVERY_LANGUAGE(MapLabelScreens, MapLabels);

TEST_P(MapLabelScreens, OfACrowdedGate) {
    openTown([](server::Player& player) {
        for (int type : {BuildingType::Broadcast, BuildingType::CropPlot, BuildingType::Research}) {
            test::haveBuilding(player, type);
        }
    });
    broadcast();
    town().doSelectedBuilding(nullptr);
    town().moveToMapIndex(town().getMapData()->nodePointToMapIndex(town().entryPoint()), false);
    // The guests walk in past the hints and greet the town, and the survivors wander about.
    expectRoomFor(10);
    Vec2 middle;
    for (const Animal* guest : guests()) middle += guest->position() / static_cast<float>(guests().size());
    town().moveToMapIndex(town().getMapData()->nodePointToMapIndex(middle), false);
    expectRoomFor(1);
    saveScreen("town_crowded_gate");
}

// It says "Storehouse full" while one store is, and no longer once the player has spent some of it.
TEST_F(MapLabels, TheStorehouseSaysItIsFullOnlyWhileAStoreIs) {
    enterTown([](server::Player& player) { test::haveBuilding(player, BuildingType::Storehouse); });
    BuildingBase& storehouse = building(BuildingType::Storehouse);
    const std::string full = text("S_BUILDINGMESSAGE_3");
    const auto says = [&] {
        return std::ranges::any_of(storehouse.m_messages, [&](const auto& hint) { return hint->m_text == full; });
    };
    play(0.5f);
    EXPECT_FALSE(says());
    const int room = data().getResourceCap(ResKind::Stone) - data().getStone();
    serverDoes([&](server::Request& request) { server::give(request, {ResKind::Stone, room}); });
    play(0.5f);
    EXPECT_TRUE(says()) << "stone " << data().getStone() << " of " << data().getResourceCap(ResKind::Stone);
    serverDoes([](server::Request& request) { server::take(request, {ResKind::Stone, 120}); });
    play(0.5f);
    EXPECT_FALSE(says()) << "stone " << data().getStone() << " of " << data().getResourceCap(ResKind::Stone);
}

// A guest at the gate waits while the pointer is over him, and walks on once it has gone.
TEST_F(MapLabels, AGuestStopsUnderThePointer) {
    openTown([](server::Player& player) { test::haveBuilding(player, BuildingType::Broadcast); });
    broadcast();
    Animal& guest = *guests().front();
    lookAt(guest);
    play(0.1f);
    ASSERT_TRUE(guest.m_isComing || guest.m_isLeaving);
    guest.walkTo(guest.position() + Vec2(300, 0));  // as one who is let go walks off
    input().hover(drawnBounds(*guest.m_anim).center());
    const Vec2 held = guest.position();
    play(2);
    EXPECT_EQ(guest.position(), held) << "he waits under the pointer";
    input().pointerLeft();
    play(2);
    EXPECT_NE(guest.position(), held) << "and walks on";

}

TEST_F(MapLabels, GuestsAtTheGateTakeTurnsToSpeak) {
    openTown([](server::Player& player) { test::haveBuilding(player, BuildingType::Broadcast); });
    broadcast();
    // All of them in one spot, as a crowd at the gate may stand.
    const Vec2 spot = guests().front()->position();
    for (Animal* guest : guests()) guest->setPosition(spot);
    lookAt(*guests().front());
    play(0.1f);
    const auto speaking = [&] {
        return std::ranges::count_if(guests(), [](const Animal* guest) { return guest->m_sayText->isShown(); });
    };
    EXPECT_EQ(speaking(), 1);
    EXPECT_THAT(crowdedTexts(), testing::IsEmpty());

    // Once the first has walked on, the next one has the word too.
    Animal* first = guests().front();
    first->setPosition(spot + Vec2(400, 0));
    play(0.1f);
    EXPECT_TRUE(first->m_sayText->isShown());
    EXPECT_EQ(speaking(), 2);
}

TEST_F(MapLabels, WhatACallbackShowsLateInAFrameWaitsForRoomAsWell) {
    openTown([](server::Player& player) { test::haveBuilding(player, BuildingType::Broadcast); });
    broadcast();
    const Vec2 spot = guests().front()->position();
    for (Animal* guest : guests()) guest->setPosition(spot + Vec2(0, 10 * guest->m_id % 30));
    lookAt(*guests().front());
    play(0.1f);
    // Run after the town's own update in the next frame, as the guest parade and the link's replies are.
    town().scheduleOnce("speak", 0, [&](float) {
        for (Animal* guest : guests()) {
            guest->say(text("S_GUEST_SAY_0"));
            guest->setRoleName("Lv.4 Survivor");
        }
    });
    step();
    EXPECT_THAT(crowdedTexts(), testing::IsEmpty());
}

TEST_F(MapLabels, ANameThatTheWindowsEdgeWouldCutWaits) {
    openTown();
    Animal& walker = *town().m_roles.begin()->second;
    ASSERT_TRUE(walker.m_nameText);
    const Rect window = stage().visibleRect();
    const Vec2 nameAbove = walker.m_nameText->position() - walker.position();
    for (const Vec2 spot : {Vec2{window.center().x, window.top()}, Vec2{window.left(), window.center().y}}) {
        lookAt(walker);
        play(0.1f);
        walker.setPosition(walker.position() + town().getBuildNode()->toLocal(spot) -
                           town().getBuildNode()->toLocal(window.center()) - nameAbove);
        play(0.1f);
        EXPECT_FALSE(walker.m_nameText->isShown()) << spot.x << "," << spot.y;
        EXPECT_THAT(crowdedTexts(), testing::IsEmpty());
    }
    lookAt(walker);
    play(0.1f);
    EXPECT_TRUE(walker.m_nameText->isShown());
}

TEST_P(MapLabelScreens, OfALetterBesideTheButtons) {
    openTown([](server::Player& player) { test::makeVeteran(player); });
    ASSERT_TRUE(isShown("btn_achieve"));
    data().onFriendMail({.mailId = 1, .fromName = "Nell Rowan"});
    play(0.1f);
    MailTips& letter = *town().m_mailTips;
    const Rect awards = widget("btn_achieve")->worldBounds();
    const auto moveLetterTo = [&](Vec2 spot) {
        town().setPosition(town().position() + spot - drawnBounds(letter).center());
        play(0.1f);
    };
    // Under the button and past the window's edge it waits, and a tap on the part that would be seen opens nothing.
    const Rect window = stage().visibleRect();
    for (const Vec2 spot :
         {awards.center(), Vec2{window.right(), awards.bottom() - 60}, Vec2{window.center().x, window.bottom()}}) {
        moveLetterTo(spot);
        EXPECT_FALSE(letter.isShown()) << spot.x << "," << spot.y;
        EXPECT_THAT(crowdedTexts(), testing::IsEmpty());
    }
    tapAt({window.center().x, window.bottom() + 20});
    settle();
    EXPECT_FALSE(topDialog()) << "a letter that waits opens nothing";
    moveLetterTo(awards.center() - Vec2{awards.size.width / 2 + drawnBounds(letter).size.width / 2 + 20, 120});
    EXPECT_TRUE(letter.isShown());
    saveScreen("town_letter");
}

// A press on the ground of the selected building, to drag it, reached the hint of the building in front of it.
TEST_F(MapLabels, OthersHintsWaitOffTheGroundOfTheSelectedBuilding) {
    openTown([](server::Player& player) { test::haveBuilding(player, BuildingType::CropPlot); });
    BuildingBase& plot = building(BuildingType::CropPlot);
    BuildingBase& house = building(BuildingType::House);
    lookAt(house);
    play(0.1f);
    BuildingMsg* hint = plot.m_messages.front();
    ASSERT_TRUE(hint->isShown());
    // The house is shown where its ground lies under the plot's hint, as when it stands just behind the plot.
    Node& map = *town().getBuildNode();
    const auto groundOf = [&] { return map.toWorldTransform().bounds(house.footprintBounds()).center(); };
    const Vec2 home = house.m_showMapIndex;
    for (int step = 0; step < 24 * 24 && !drawnBounds(*hint).contains(groundOf()); ++step) {
        house.setMapIndex(home + Vec2(static_cast<float>(step % 24 - 12), static_cast<float>(step / 24 - 12)), false);
    }
    const Vec2 ground = groundOf();
    play(0.1f);
    ASSERT_TRUE(hint->isShown() && drawnBounds(*hint).contains(ground));

    town().doSelectedBuilding(&house);
    play(0.1f);
    EXPECT_FALSE(hint->isShown());
    EXPECT_THAT(layoutFaults(), testing::IsEmpty());
    const Vec2 from = house.m_showMapIndex;
    drag(ground, ground + Vec2{120, 0}, 0.5f);
    EXPECT_NE(house.m_showMapIndex, from) << "the house is dragged";
}

TEST_F(MapLabels, NamesStepAsideForHintsAndTheHud) {
    openTown([](server::Player& player) { test::haveBuilding(player, BuildingType::CropPlot); });
    BuildingBase& plot = building(BuildingType::CropPlot);
    ASSERT_FALSE(plot.m_messages.empty());
    Animal& walker = *town().m_roles.begin()->second;
    ASSERT_TRUE(walker.m_nameText);
    lookAt(plot);
    play(0.1f);
    BuildingMsg* hint = plot.m_messages.front();
    // "Storehouse full" was drawn too small to read in a pill of the shortest words' width.
    for (int kind = 1; kind <= 5; ++kind) {
        hint->setString(text(fmt::format("S_BUILDINGMESSAGE_{}", kind)));
        play(0.1f);
        EXPECT_THAT(screenFaults(), testing::Each(testing::Not(testing::HasSubstr(hint->m_text)))) << kind;
    }

    walker.setPosition(hint->position() - Vec2(0, walker.m_nameText->position().y - walker.position().y));
    play(0.1f);
    EXPECT_TRUE(hint->isShown());
    EXPECT_FALSE(walker.m_nameText->isShown()) << "the name waits for the hint";

    // Under the resource counters, and back in the open.
    const Vec2 counters = widget<Node>("ui_res_2")->worldBounds().center();
    walker.setPosition(town().getBuildNode()->toLocal(counters) - (walker.m_nameText->position() - walker.position()));
    play(0.1f);
    EXPECT_FALSE(walker.m_nameText->isShown());
    walker.setPosition(plot.position() - Vec2(0, 120));
    play(0.1f);
    EXPECT_TRUE(walker.m_nameText->isShown());
}

TEST_F(MapLabels, AGainNearAnEdgeOfTheWindowRisesWhole) {
    openTown();
    BuildingBase& house = building(BuildingType::House);
    const Rect window = stage().visibleRect();
    for (const Vec2 spot : {Vec2(window.center().x, window.top() - 20), Vec2(window.left() + 10, window.center().y),
                            Vec2(window.right() - 10, window.top() - 60)}) {
        for (int minutes = 0; minutes < 600 && !house.canCollect(); minutes += 10) skip(600);
        ASSERT_TRUE(house.canCollect());
        town().setPosition(town().position() + spot - screenPointOf(house));
        town().getResource(&house);
        bool rose = false;
        for (float played = 0; played < 2; played += FRAME) {
            step();
            for (const Node* node : town().getBuildNode()->children()) {
                if (!dynamic_cast<const GetItemEffect*>(node)) continue;
                for (const Node* part : node->children()) {
                    rose = true;
                    const Rect box = part->worldBounds();
                    ASSERT_TRUE(window.contains(box.origin) && window.contains({box.right(), box.top()}))
                        << "near " << spot.x << "," << spot.y << " after " << played << " s";
                }
            }
        }
        EXPECT_TRUE(rose);
    }
}

// A gain that rises into the ticker's strip waits while the words run through it, whether it rises on the map or on
// the HUD where an ad's reward rises, and whether the words came before it or after it.
TEST_P(MapLabelScreens, OfAGainRisingThroughTheTicker) {
    openTown();
    auto& ticker = *widget<AlertBar>("p_alert");
    const Node& words = *ticker.children().front();
    const Rect strip = ticker.worldBounds();
    for (const bool onHud : {false, true}) {
        for (const bool wordsFirst : {true, false}) {
            ASSERT_TRUE(playUntil([&] { return !ticker.isVisible(); }, 90));
            // The words come in at the right end of the strip.
            const Vec2 below{wordsFirst ? strip.center().x : strip.right() - 40, strip.bottom() - 40};
            if (wordsFirst) {
                ticker.pushMsg("Scouts from Pip Meadows looked your town over after your visit, and took note of it");
                ASSERT_TRUE(playUntil([&] { return words.worldBounds().left() < below.x - 100; }, 30));
            }
            if (onHud) {
                Node& hud = *mainScene().m_uiLayer;
                GetItemEffect* gain = GetItemEffect::create(Common::getItemIcon(ResKind::Diamonds), 900, 0);
                gain->setPosition(hud.toLocal(below));
                hud.addChild(gain, 99999);
            } else {
                town().flyUp(ResKind::Gold, 900, town().getBuildNode()->toLocal(below));
            }
            bool met = false;
            for (float played = 0; played < 2; played += FRAME) {
                if (!wordsFirst && played > 0.2f && !ticker.isVisible())
                    ticker.pushMsg("Otis Flint 扬言要报复这次掠夺");
                step();
                for (Node* layer : {town().getBuildNode(), mainScene().m_uiLayer}) {
                    for (Node* node : layer->children()) {
                        if (dynamic_cast<GetItemEffect*>(node) && ticker.isVisible())
                            met = met || drawnBounds(*node).overlaps(words.worldBounds().intersection(strip));
                    }
                }
                ASSERT_THAT(layoutFaults(), testing::IsEmpty()) << onHud << wordsFirst << " after " << played << " s";
                if (onHud && wordsFirst && played > 0.6f && played < 0.6f + FRAME) saveScreen("town_gain_under_ticker");
            }
            EXPECT_TRUE(met) << onHud << wordsFirst;
        }
    }
}

// The strip is drawn over the map where no letter stands as well: a building's hint under it waits for the line to end.
TEST_F(MapLabels, AHintUnderTheTickersStripWaitsForItsLineToEnd) {
    openTown([](server::Player& player) { test::haveBuilding(player, BuildingType::CropPlot); });
    auto& ticker = *widget<AlertBar>("p_alert");
    BuildingBase& plot = building(BuildingType::CropPlot);
    ASSERT_FALSE(plot.m_messages.empty());
    lookAt(plot);
    ASSERT_TRUE(playUntil([&] { return !ticker.isVisible(); }, 90));
    Node& hint = *plot.m_messages.front();
    ASSERT_TRUE(hint.isShown());
    // The hint in the middle of the strip, which the words reach only after seconds.
    Node& map = *town().getBuildNode();
    const Rect strip = ticker.worldBounds();
    const Rect from = drawnBounds(hint);
    const Vec2 to{strip.center().x, strip.bottom() + from.size.height / 2 + 2};  // whole inside the window
    map.setPosition(map.position() + (to - from.center()) / map.scale());
    play(0.1f);
    ASSERT_TRUE(hint.isShown()) << "the hint shows while the strip is hidden";
    ticker.pushMsg("Otis Flint 扬言要报复这次掠夺");
    play(0.1f);
    ASSERT_TRUE(ticker.isVisible());
    EXPECT_FALSE(hint.isShown()) << "the strip stands over the hint before any letter reaches it";
    EXPECT_THAT(layoutFaults(), testing::IsEmpty());
    ASSERT_TRUE(playUntil([&] { return !ticker.isVisible(); }, 90));
    play(0.1f);
    EXPECT_TRUE(hint.isShown());
}

TEST_F(MapLabels, AnUpgradingSawmillShowsItsTimeBarClearOfItsProduce) {
    openTown();
    BuildingBase& sawmill = building(BuildingType::WoodProducer);
    // An upgrade that waited for a builder keeps its time bar, and wood comes in meanwhile.
    sawmill.setState(BUILD_STATE_UPGRADE_QUEUED);
    play(0.5f);
    sawmill.setState(BUILD_STATE_UPGRADING);
    play(0.5f);
    sawmill.setHarvest();
    lookAt(sawmill);
    play(1);
    ASSERT_TRUE(sawmill.m_pTimeBar && sawmill.m_pTimeBar->isShown());
    ASSERT_TRUE(sawmill.m_pResourceTips && sawmill.m_pResourceTips->isShown());
    EXPECT_FALSE(sawmill.m_pTimeBar->worldBounds().overlaps(sawmill.m_pResourceTips->m_button->worldBounds()));
}

TEST_F(MapLabels, ABuildingShowsOneHintAtATimeAndWhatItsKindOffersFirst) {
    openTown([](server::Player& player) {
        test::makeRich(player);
        player.level = 20;
        test::haveBuilding(player, BuildingType::Base, 5);
        test::haveBuilding(player, BuildingType::Broadcast);
    });
    BuildingBase& station = building(BuildingType::Broadcast);
    lookAt(station);
    play(0.2f);
    const auto texts = [&](bool shownOnly) {
        std::vector<std::string> found;
        for (const auto& hint : station.m_messages) {
            if (!shownOnly || hint->isShown()) found.push_back(hint->m_text);
        }
        return found;
    };
    ASSERT_THAT(texts(false), testing::UnorderedElementsAre(text("S_BUILDINGMESSAGE_1"), text("S_BUILDINGMESSAGE_2")));
    EXPECT_THAT(texts(true), testing::ElementsAre(text("S_BUILDINGMESSAGE_2")));

    // Once it has broadcast, the upgrade has its turn.
    broadcast();
    town().doSelectedBuilding(nullptr);
    lookAt(station);
    play(0.2f);
    EXPECT_THAT(texts(true), testing::ElementsAre(text("S_BUILDINGMESSAGE_1")));
}

TEST_F(MapLabels, AFullTownHasRoomForEveryLabelItShows) {
    openTown([](server::Player& player) { test::makeFullTown(player, tables()); });
    expectRoomFor(3);
}

}  // namespace
