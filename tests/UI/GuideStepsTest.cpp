// The guide keeps step with the player: a line that asks for a step is left out when the step is done, gives way to
// the next when it is done while she says it, and waits for, or leaves out, what it speaks of.

#include "Common/TalkIds.h"
#include "Dialogs/People/Pickers.h"
#include "Net/GameNetMessage.h"
#include "UI/HelperTalk.h"
#include "UI/TalkManager.h"
#include "engine/core/Format.h"
#include "engine/io/Settings.h"
#include "tests/Town/TownTest.h"

using namespace engine;
using namespace BuildingType;

namespace {

class GuideSteps : public TownTest {
public:
    GuideSteps() { withTutorial = true; }

    std::string lineOnScreen() {
        return isShown("helper_talk") && !HelperTalk::shownBoxes().empty() ? textOf("helper_talk/text_msg") : "";
    }
    /// Raises a talk and pages through it; returns its lines.
    std::vector<std::string> hear(int talk) {
        settings().setBool(TalkManager::heardKey(talk), false);
        hx::raise(nullptr, EVT_HELP_TALK, talk);
        return hearOut();
    }
    std::vector<std::string> hearOut() {
        std::vector<std::string> lines;
        for (play(0.7f); isShown("helper_talk") && lines.size() < 10; play(0.3f)) {
            if (const std::string line = lineOnScreen(); !line.empty() && (lines.empty() || lines.back() != line))
                lines.push_back(line);
            if (canTap("btn_continue")) tap("btn_continue");
        }
        return lines;
    }
    /// Puts a building of that type up through the Build menu's way: in hand, then set down where the town offers.
    void build(int type) {
        startPlacing(type);
        tap("ui_b_yes.png");
        settle();
    }
    /// The plot's sprout, on its action bar, opens its seeds.
    void openSeeds() {
        select(building(CropPlot));
        press("ui_b_zhong.png");
        settle();
    }
    void sowRadishes() {
        if (!topDialog()) openSeeds();
        press("seed_dlg_item_1");
        settle();
    }
};

void settledAt(server::Player& player, int level) {
    test::makeRich(player);
    player.level = level;
}

void withPlot(server::Player& player) { test::haveBuilding(player, CropPlot); }
void withStation(server::Player& player) { test::haveBuilding(player, Broadcast); }
void withHall(server::Player& player) { test::haveBuilding(player, Base, 2); }

/// A line that asks for a step, and how the player does it.
struct Step {
    const char* what;
    int talk;
    const char* line;
    int level;
    std::function<void(server::Player&)> town;  // what the line speaks of, or what the step needs
    std::function<void(server::Player&)> doneBefore;
    std::function<void(GuideSteps&)> doneNow;
    std::function<void(GuideSteps&)> ready = nullptr;  // what the line goes on from, in the client, before she speaks
    const char* then = nullptr;  // the line that goes on from the step, where the talk has one
};

void PrintTo(const Step& step, std::ostream* out) { *out << step.what; }

void selectPlot(GuideSteps& test) { test.select(test.building(CropPlot)); }
void openSeeds(GuideSteps& test) { test.openSeeds(); }
void openStation(GuideSteps& test) {
    test.select(test.building(Broadcast));
    test.press("ui_b_info2.png");
    test.settle();
}

const Step STEPS[] = {
    {"a crop plot is chosen", TALK_WELCOME, "S_TALK_1_3", 1, nullptr,
     [](server::Player& player) { test::haveBuilding(player, CropPlot); },
     [](GuideSteps& test) { test.startPlacing(CropPlot); }},
    {"a crop plot is set down", TALK_WELCOME, "S_TALK_1_4", 1, nullptr,
     [](server::Player& player) { test::haveBuilding(player, CropPlot); },
     [](GuideSteps& test) { test.build(CropPlot); }},
    {"a seed is chosen", TALK_FIRST_PLOT, "S_TALK_2_1", 1, withPlot, nullptr,
     [](GuideSteps&) { hx::raise(nullptr, EVT_HELP_TALK, TALK_SEED_CHOSEN); }},
    {"the new plot is selected", TALK_FIRST_PLOT, "S_TALK_2_1", 1, withPlot, nullptr, selectPlot, nullptr,
     "S_TALK_2_2"},
    {"its seeds are open", TALK_FIRST_PLOT, "S_TALK_2_1", 1, withPlot, nullptr, openSeeds},
    {"its sprout is clicked", TALK_FIRST_PLOT, "S_TALK_2_2", 1, withPlot, nullptr, openSeeds, selectPlot,
     "S_TALK_2_3"},
    {"a seed is picked from the list", TALK_FIRST_PLOT, "S_TALK_2_3", 1, withPlot, nullptr,
     [](GuideSteps& test) { test.sowRadishes(); }, openSeeds},
    {"the plot is sown again", TALK_HARVEST, "S_TALK_4_1", 1, withPlot, nullptr,
     [](GuideSteps& test) { test.sowRadishes(); }},
    {"the radio station is opened", TALK_FIRST_BROADCAST_STATION, "S_TALK_7_1", 3, withStation, nullptr, openStation,
     nullptr, "S_TALK_7_2"},
    {"a broadcast is sent from its page", TALK_FIRST_BROADCAST_STATION, "S_TALK_7_2", 3, withStation, nullptr,
     [](GuideSteps& test) { test.press("btn_sendbroadcast"); }, openStation},
    {"People is opened", TALK_FIGHTER_HIRED, "S_TALK_9_2", 3, nullptr, nullptr,
     [](GuideSteps& test) { test.press("btn_survivors"); }},
    {"a crop is harvested", TALK_SEED_CHOSEN, "S_TALK_3_1", 1, withPlot, nullptr,
     [](GuideSteps&) { hx::raise(nullptr, EVT_HELP_TALK, TALK_HARVEST); }},
    {"a house stands", TALK_SEED_CHOSEN, "S_TALK_3_2", 1, nullptr,
     [](server::Player& player) { test::haveBuilding(player, House); }, [](GuideSteps& test) { test.build(House); }},
    {"a sawmill and a radio station stand", TALK_FIRST_HOUSE, "S_TALK_6_2", 3, nullptr,
     [](server::Player& player) {
         test::haveBuilding(player, WoodProducer);
         test::haveBuilding(player, Broadcast);
     },
     [](GuideSteps& test) {
         test.build(WoodProducer);
         test.build(Broadcast);
     }},
    {"a broadcast is sent", TALK_FIRST_BROADCAST_STATION, "S_TALK_7_1", 3, withStation, nullptr,
     [](GuideSteps&) { hx::raise(nullptr, EVT_HELP_TALK, TALK_BROADCAST_SENT); }},
    {"the hall is at level 2", TALK_BROADCAST_SENT, "S_TALK_8_3", 3, nullptr,
     [](server::Player& player) { test::haveBuilding(player, Base, 2); }, nullptr},
    {"a radar, a seed lab and a kennel stand", TALK_BASE_LEVEL_2, "S_TALK_11_2", 6, withHall,
     [](server::Player& player) {
         for (const int type : {Radar, Research, DogHouse}) test::haveBuilding(player, type);
     },
     nullptr},  // one builder puts up one at a time; the radar of level 4 shows a building done while she talks
    {"the mayor has a name", TALK_BASE_LEVEL_2, "S_TALK_11_3", 6, nullptr, nullptr,
     [](GuideSteps& test) {
         test.link().reqChangeName("Marigold");
         test.settle();
     }},
    {"a radar stands, at level 4", TALK_LEVEL_4, "S_TALK_23_3", 4, withHall,
     [](server::Player& player) { test::haveBuilding(player, Radar); }, [](GuideSteps& test) { test.build(Radar); }},
    {"the world map is seen", TALK_LEVEL_4, "S_TALK_23_4", 4, nullptr, nullptr,
     [](GuideSteps&) { hx::raise(nullptr, EVT_HELP_TALK, TALK_WORLD_MAP); }},
    {"the world map is seen, after a radar", TALK_FIRST_RADAR, "S_TALK_12_2", 4, nullptr, nullptr,
     [](GuideSteps&) { hx::raise(nullptr, EVT_HELP_TALK, TALK_WORLD_MAP); }},
    {"a survivor is equipped", TALK_ITEM_MADE, "S_TALK_16_2", 6, nullptr, nullptr,
     [](GuideSteps&) { hx::raise(nullptr, EVT_HELP_TALK, TALK_EQUIPPED); }},
};

class EveryStep : public GuideSteps, public testing::WithParamInterface<Step> {};

// Done before she comes to it, in the town that the player comes to or just before she speaks: the line is left out.
TEST_P(EveryStep, IsLeftOutWhenDoneBefore) {
    const Step& step = GetParam();
    enterTown([&](server::Player& player) {
        settledAt(player, step.level);
        if (step.town) step.town(player);
        if (step.doneBefore) step.doneBefore(player);
    });
    hearOut();
    if (!step.doneBefore) {
        if (step.ready) step.ready(*this);
        step.doneNow(*this);
        hearOut();
    }
    EXPECT_THAT(hear(step.talk), testing::Not(testing::Contains(text(step.line)))) << step.what;
}

// The steps that something in the town can do at once, while she speaks.
class StepDoneAtOnce : public EveryStep {};

std::vector<Step> stepsDoneAtOnce() {
    std::vector<Step> steps;
    std::ranges::copy_if(STEPS, std::back_inserter(steps), [](const Step& step) { return bool(step.doneNow); });
    return steps;
}

// Done while she says it: she goes on at once to her next line, the one that goes on from the step where there is
// one, or ends.
TEST_P(StepDoneAtOnce, GivesWayWhenDoneWhileSheSaysIt) {
    const Step& step = GetParam();
    enterTown([&](server::Player& player) {
        settledAt(player, step.level);
        if (step.town) step.town(player);
    });
    hearOut();
    if (step.ready) step.ready(*this);
    settings().setBool(TalkManager::heardKey(step.talk), false);
    hx::raise(nullptr, EVT_HELP_TALK, step.talk);
    play(0.7f);
    for (int page = 0; page < 6 && lineOnScreen() != text(step.line); ++page, play(0.3f)) {
        if (canTap("btn_continue")) tap("btn_continue");
    }
    ASSERT_EQ(lineOnScreen(), text(step.line)) << step.what;
    step.doneNow(*this);
    play(0.5f);
    // A dialog that the step opened may hide her for a while; once it has gone, that line is not back.
    EXPECT_NE(lineOnScreen(), text(step.line)) << step.what;
    if (step.then) {
        EXPECT_EQ(lineOnScreen(), text(step.then)) << step.what << ": she goes on from there";
    }
    for (Dialog* dialog = topDialog(); dialog; dialog = topDialog()) {
        dialog->close();
        play(0.5f);
    }
    EXPECT_THAT(hearOut(), testing::Not(testing::Contains(text(step.line)))) << step.what;
}

std::string nameOfStep(const testing::TestParamInfo<Step>& info) {
    std::string name = info.param.what;
    std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Guide, EveryStep, testing::ValuesIn(STEPS), nameOfStep);
INSTANTIATE_TEST_SUITE_P(Guide, StepDoneAtOnce, testing::ValuesIn(stepsDoneAtOnce()), nameOfStep);

// "?" repeats her last tip in the town: not one of the world map, and none of what is done since; when all of it is
// done, she says so.
TEST_F(GuideSteps, HelpRepeatsHerLastTipOfTheTown) {
    enterTown([](server::Player& player) {
        settledAt(player, 6);
        test::haveBuilding(player, Radar);
    });
    hearOut();
    tap("btn_worldmap");
    settle();
    EXPECT_THAT(hearOut(), testing::Contains(text("S_TALK_20_1"))) << "on the world map";
    tap("btn_back");
    settle();
    hearOut();
    tap("btn_help");
    const std::vector<std::string> again = hearOut();
    EXPECT_THAT(again, testing::Contains(text("S_TALK_1_3"))) << "the town's opening, still to do";
    EXPECT_THAT(again, testing::Not(testing::Contains(text("S_TALK_20_1"))));
    build(CropPlot);
    tap("btn_help");
    EXPECT_THAT(hearOut(), testing::ElementsAre(text("S_TALK_NOTHING_LEFT")));
}

// A line that points at the HUD waits out of sight while a dialog covers it, even in the middle of a talk; when she
// comes back, a tap at that moment does not turn her page unseen.
TEST_F(GuideSteps, WaitsToPointAtTheHud) {
    enterTown([](server::Player& player) { settledAt(player, 6); });
    hearOut();
    settings().setBool(TalkManager::heardKey(TALK_BASE_LEVEL_2), false);
    hx::raise(nullptr, EVT_HELP_TALK, TALK_BASE_LEVEL_2);
    play(0.7f);
    ASSERT_EQ(lineOnScreen(), text("S_TALK_11_1"));
    tap("btn_option");
    tap("btn_continue");
    play(0.5f);
    EXPECT_EQ(lineOnScreen(), "") << "Build is under the dialog";
    topDialog()->close();
    play(0.2f);
    ASSERT_EQ(lineOnScreen(), text("S_TALK_11_2"));
    tapAt(centerOf("btn_continue"));  // a tap as she comes back was not aimed at her
    play(0.5f);
    EXPECT_EQ(lineOnScreen(), text("S_TALK_11_2")) << "her talk goes on from where it waited";
}

// A late player: no word of low spirits while they are high, and no basics of the HUD; the warning about a guard
// while the list to choose one from is open, and never after.
TEST_F(GuideSteps, FitsALatePlayer) {
    enterTown([](server::Player& player) {
        settledAt(player, 20);
        player.happiness = 94;
    });
    hearOut();
    EXPECT_THAT(hear(TALK_HAPPINESS_FELL), testing::IsEmpty()) << "at 94";
    EXPECT_FALSE(settings().getBool(TalkManager::heardKey(TALK_HAPPINESS_FELL))) << "it may be news later";
    data().m_stdData.m_happiness = 70;
    EXPECT_THAT(hear(TALK_HAPPINESS_FELL), testing::ElementsAre(text("S_TALK_21_2"))) << "not the HUD's face";

    EXPECT_THAT(hear(TALK_GUARD_PICKED), testing::ElementsAre(text("S_TALK_27_2"))) << "the guard has gone";
}

// A talk that comes while a dialog covers the HUD that it points at waits, and then begins at its first line.
TEST_F(GuideSteps, BeginsATalkAtItsStart) {
    enterTown([](server::Player& player) { settledAt(player, 3); });
    hearOut();
    tap("btn_option");
    settings().setBool(TalkManager::heardKey(TALK_FENCE_TASK), false);
    hx::raise(nullptr, EVT_HELP_TALK, TALK_FENCE_TASK);
    play(0.7f);
    topDialog()->close();
    const std::vector<std::string> lines = hearOut();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), text("S_TALK_30_1"));
}

// She speaks of the note at the upper left only while it is there.
TEST_F(GuideSteps, SpeaksOfTheTaskNoteOnlyWhileItShows) {
    enterTown([](server::Player& player) { settledAt(player, 3); });
    hearOut();
    ASSERT_TRUE(isShown("p_task"));
    EXPECT_THAT(hear(TALK_HARVEST), testing::Contains(text("S_TALK_4_2")));
    widget<Node>("p_task")->setVisible(false);  // as when no task is left
    EXPECT_THAT(hear(TALK_HARVEST), testing::Not(testing::Contains(text("S_TALK_4_2"))));
}

// She speaks of the medical bag after a won fight only while someone is wounded, and the HUD shows it.
TEST_F(GuideSteps, SpeaksOfTheMedicalBagOnlyWhileSomeoneIsWounded) {
    enterTown([](server::Player& player) {
        settledAt(player, 6);
        for (auto& [id, role] : player.roles) role.hp = 0;
    });
    hearOut();
    ASSERT_TRUE(isShown("btn_treatment"));
    for (const int talk : {TALK_VICTORY, TALK_RAID_VICTORY}) {
        EXPECT_THAT(hear(talk), testing::Contains(text("S_TALK_13_2"))) << talk;
    }
    for (auto& [id, role] : data().m_roles) role->treatment();
    ASSERT_FALSE(data().haveWounded());
    for (const int talk : {TALK_VICTORY, TALK_RAID_VICTORY}) {
        EXPECT_THAT(hear(talk), testing::Not(testing::Contains(text("S_TALK_13_2")))) << talk;
    }
}

}  // namespace
