/*
 * Plays the game's shell from the intro through loading, the town and a battle to the error and
 * restart scenes, and checks what stands on the stage after a change. A test brings the game to a
 * state with logIn or enterTown, lets time run with step, play, settle or playUntil, and then
 * reads the stage, the dialogs, the log or the sounds. Time moves by these calls, so their order
 * and lengths decide what a check sees. The two ShellFocus tests play a whole town twice and
 * compare the runs.
 */
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/Rewards/AchievementDialogs.h"
#include "Dialogs/Rewards/AdDialogs.h"
#include "Scenes/LoadingScene.h"
#include "Scenes/RestartScene.h"
#include "Scenes/SkyTransitionScene.h"
#include "Scenes/VideoScene.h"
#include "Town/Animal.h"
#include "Town/GameLayer.h"
#include "engine/io/Files.h"
#include "engine/render/Canvas.h"
#include "tests/play/support/GameTest.h"

using namespace engine;
using namespace testing;

namespace {

class ShellTest : public GameTest {
protected:
    static SceneManager& scenes() { return *SceneManager::getInstance(); }
    // The count grows through a whole test, so a second start is expected as 2 and not as 1 again.
    // The trailing space keeps numbers that merely begin with 1, such as 10, from matching.
    int updatesStarted() const { return static_cast<int>(logged("runScene:1 ").size()); }
    float percent() { return widget<Progress>("progress")->percent(); }

    /// Stands where the world map would.
    void pushAScene() {
        stage().pushScene(make<Scene>());
        settle();
    }
};

// Stays unloaded until the test sets the flag, which lets a test hold a transition closed for as
// long as it likes.
struct SlowScene : SceneEx {
    bool isLoadFinashed() override { return loaded; }
    bool loaded = false;
};

TEST_F(ShellTest, DownloadedFilesGoBeforePackagedOnes) {
    // The folders are listed from the weakest to the strongest, and earlier copies stay in place:
    // the copy in update/ has to win over both the one in update/ui/ and the one in the root.
    for (const char* folder : {"", "update/ui/", "update/"}) {
        writeFile(writable.path() + folder + "fight.csb", "");
        EXPECT_EQ(files().resolve("fight.csb"), writable.path() + folder + "fight.csb");
    }
    EXPECT_TRUE(files().exists("ui_sky.csb"));
}

TEST_F(ShellTest, TheBarOnlyGrowsAndEndsInTheTown) {
    logIn();
    step();
    std::vector<float> seen;
    ASSERT_TRUE(playUntil([&] {
        // The sample comes before the check for the transition, so the last value is the one at
        // which the loading scene started to leave. The bar is looked up just while that scene
        // runs, as another need not have one.
        if (runningScene<LoadingScene>()) seen.push_back(percent());
        return stage().isInTransition();
    }));
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_LE(seen.front(), 10);
    EXPECT_EQ(seen.back(), 100);
    settle();
    EXPECT_EQ(mainScene().m_mode, MAIN_MODE_HOME);
    EXPECT_EQ(stage().sceneCount(), 1);
    EXPECT_TRUE(played("loading") && played("transition1"));
    expectModelMatchesServer();
}

TEST_F(ShellTest, TilesLoadColumnByColumnAndAnUnknownMapHasNone) {
    const auto tiles = [] {
        std::vector<std::string> files = LoadingLayer::textureFiles();
        std::erase_if(files, [](const std::string& file) { return !file.starts_with("map/"); });
        return files;
    };
    data().m_station.m_mapId = 77;
    EXPECT_THAT(tiles(), IsEmpty());
    // Both sides of this map take two tiles, and the first number in the names runs fastest:
    // 002001 comes before 001002.
    tables().m_mapInfos[77] = {.id = 77, .width = 1024, .height = 1500};
    EXPECT_THAT(tiles(),
                ElementsAre("map/77/001001.jpg", "map/77/002001.jpg", "map/77/001002.jpg", "map/77/002002.jpg"));
}

TEST_F(ShellTest, ADamagedPictureDoesNotStopTheLoading) {
    // A copy in update/ui/ goes before the packaged one, so the loader gets these words where it
    // expects image data.
    writeFile(writable.path() + "update/ui/ui_buildshow.png", "not a picture");
    enterTown();
    EXPECT_THAT(logged("ui_buildshow.png"), Not(IsEmpty()));
}

TEST_F(ShellTest, ARefusedEntryIsExplained) {
    logIn();
    holdLink(true);
    step();
    hx::raise(nullptr, EVT_ENTER_GAME_RESULT, 3);
    EXPECT_EQ(textOf("text_msg"), LStrings::format("S_ENTERGAME_FAIL", 3));
    tap("btn_ok");
    settle();
    EXPECT_TRUE(runningScene<LoadingScene>());
}

TEST_F(ShellTest, ALinkLostAtAnyPointOfTheLoadingEndsInTheErrorScene) {
    // The link goes right after the login, with the bar nearly full, with the bar full, and while
    // the loading scene is already handing over.
    const std::function<bool()> moments[] = {
        [] { return true; },
        [this] { return percent() > 80; },
        [this] { return percent() == 100; },
        [] { return stage().isInTransition(); },
    };
    for (const auto& moment : moments) {
        logIn();
        step();
        ASSERT_TRUE(playUntil(moment));
        dropLink();
        play(2);
        EXPECT_TRUE(runningScene<NetDisconnectScene>()) << &moment - moments;
        EXPECT_EQ(stage().sceneCount(), 1);
        // The next round logs in again in the same process, so this one ends with a restart, an
        // empty stage and freshly loaded tables.
        scenes().doRestart();
        stage().clear();
        tables().load();
    }
}

TEST_F(ShellTest, ALostLinkTakesTheWholeStackAndRestartsOnce) {
    enterTown();
    pushAScene();
    dropLink();
    EXPECT_EQ(stage().sceneCount(), 1);
    EXPECT_THAT(textOf("text_msg"), EndsWith("\nError code: -1003"));

    tapAt({20, 20});
    ASSERT_TRUE(runningScene<RestartScene>());
    play(1.9f);
    EXPECT_EQ(updatesStarted(), 0);
    // One step of three seconds overshoots what is left of the wait. The data has to be empty by
    // then, and the count of 1 further down shows that neither this long step nor the time after
    // it starts a second update.
    step(3);
    EXPECT_THAT(data().m_station.m_buildings, IsEmpty());
    play(0.5f);
    EXPECT_EQ(updatesStarted(), 1);
}

TEST_F(ShellTest, OnlyALongStayInTheBackgroundRestarts) {
    enterTown();
    // The limit itself still counts as short: after 180 seconds the town goes on, after 181 it
    // restarts. The order matters, since the first round has to leave the town running for the
    // second.
    for (const int seconds : {180, 181}) {
        app.onBackground();
        EXPECT_TRUE(stage().isPaused());
        clock.advance(seconds);
        app.onForeground();
        step();
        EXPECT_EQ(runningScene<RestartScene>() != nullptr, seconds > 180);
    }
}

// Behind another window the main loop steps and draws four frames a second, and the clock, the link, the timers and
// the sounds go on as in front: nothing that the town decides waits for someone to look. Only the walkers, who think
// on their own clocks, may have strolled elsewhere, and the link's pings, due at the step after their time, fall a
// quarter of a second later each.
TEST(ShellFocus, AMinuteBehindAnotherWindowDecidesTheSameTownAsInFront) {
    struct Played {
        std::string town;
        std::vector<unsigned> walkers;
        uint64_t sent = 0;
        int drawn = 0, steps = 0;
    };
    // A fixture made by hand inside a plain TEST, so that one test can run two games in turn.
    // TestBody is pure virtual in gtest and needs a body, though nobody calls it; gtest does not
    // call SetUp and TearDown for such an object either.
    struct Town : GameTest {
        void TestBody() override {}
        Played playAMinute(bool behind) {
            enterTown();
            EXPECT_GE(mainScene().m_gameLayer->m_roles.size(), 3u);
            EventPump pump(app);
            if (behind) sendWindowEvent(WindowEvent::FocusLost), sendWindowEvent(WindowEvent::PointerLeft);
            Played played;
            for (int frame = 0; frame < 60 * 60; ++frame) {
                pump.run();
                const bool draws = pump.pacer().drawsAt(frame * double{FRAME});
                // A frame that takes no step gets 0 here, and the next step makes up for it.
                // Behind another window 3600 frames give 240 steps, one in 15, so a step covers a
                // quarter of a second.
                if (const float seconds = pump.pacer().stepFor(FRAME, draws); seconds > 0) step(seconds), ++played.steps;
                if (draws) stage().draw(), ++played.drawn;
            }
            settle();
            played.sent = link().framesSent();
            played.town = fmt::sprintf("%d gold %d wood %d stone %d steel\n", data().m_stdData.m_gold,
                                       data().m_stdData.m_wood, data().m_stdData.m_stone, data().m_stdData.m_steel);
            for (const auto& [uid, building] : data().m_station.m_buildings)
                played.town += fmt::sprintf("%u: %d level %d, %d since %d\n", uid, building->m_id,
                                            building->getLevel(), building->m_state, building->m_stateTime);
            for (const std::string& sound : sounds) played.town += sound + '\n';
            for (const auto& [id, unit] : mainScene().m_gameLayer->m_roles) played.walkers.push_back(id);
            return played;
        }
    };
    // Each game is a temporary that ends with its own initializer, so the first one is gone before
    // the second starts and the two never use the singletons at the same time.
    const Played inFront = Town().playAMinute(false), behind = Town().playAMinute(true);
    EXPECT_EQ(inFront.drawn, 3600);
    EXPECT_EQ(inFront.steps, 3600);
    EXPECT_EQ(behind.drawn, 240);
    EXPECT_EQ(behind.steps, 240);
    EXPECT_EQ(inFront.town, behind.town);
    EXPECT_EQ(inFront.walkers, behind.walkers);
    EXPECT_NEAR(double(behind.sent), double(inFront.sent), 2);
}

// The window sends only what changes the picture and copies what stayed the same, and yet shows in every frame what
// a full drawing would, in a town whose walkers go behind buildings.
TEST(ShellFocus, TwentySecondsOfATownShowTheSamePicturesWhenTheWindowReusesWhatStayedTheSame) {
    struct Town : GameTest {
        void TestBody() override {}
        std::pair<std::string, std::vector<std::size_t>> play(bool reusing) {
            canvas().setReusing(reusing);
            enterTown();
            EventPump pump(app);
            std::vector<std::size_t> pictures;
            for (int frame = 0; frame < 20 * 60; ++frame) {
                pump.run();
                step();
                stage().draw();
                const Bitmap picture = display().capture();
                // A hash stands for the picture, as 1200 whole bitmaps a run would take far too
                // much memory.
                pictures.push_back(std::hash<std::string_view>()(
                    {reinterpret_cast<const char*>(picture.pixels.data()), picture.pixels.size() * sizeof(Color)}));
            }
            // The places of the walkers tell whether the two runs played alike at all; if they did
            // not, differing pictures would say nothing about the drawing.
            std::string town;
            for (const auto& [id, unit] : mainScene().m_gameLayer->m_roles)
                town += fmt::sprintf("%u at %.3f %.3f\n", id, unit->position().x, unit->position().y);
            canvas().setReusing(true);
            return {town, pictures};
        }
    };
    const auto [reusing, reused] = Town().play(true);
    const auto [full, drawnInFull] = Town().play(false);
    EXPECT_EQ(reusing, full);
    ASSERT_EQ(reused.size(), drawnInFull.size());
    for (std::size_t frame = 0; frame < reused.size(); ++frame) EXPECT_EQ(reused[frame], drawnInFull[frame]) << frame;
}

TEST_F(ShellTest, GoingHomePopsToTheHomeButReplacesABattle) {
    enterTown();
    // Holding the scene keeps its address from being used again, so the pointer comparisons below
    // can tell the old home from a new one.
    const RefPtr<MainScene> home = &mainScene();
    pushAScene();
    hx::raise(nullptr, EVT_ATTACK_TOWN_RESULT, 1, -1);
    hx::raise(nullptr, EVT_FUBEN_ATTACK_RESULT, 1, -1);
    EXPECT_EQ(stage().sceneCount(), 2);
    scenes().runScene(SCENE_MAIN, true);
    settle();
    EXPECT_EQ(&mainScene(), home);

    // The answer to an attack that comes after the world map was left.
    data().onAttackTown(1, RESULT_OK);
    ASSERT_TRUE(playUntil([] { return runningScene<MainScene>() && runningScene<MainScene>()->m_startAnim; }));
    EXPECT_EQ(std::pair(mainScene().m_mode, stage().sceneCount()), std::pair(1, 1));
    EXPECT_TRUE(played("battle"));
    EXPECT_FALSE(mainScene().m_gameLayer->m_started) << "not while the banner shows";
    settle();
    EXPECT_TRUE(mainScene().m_gameLayer->m_started);

    // This time a battle lies under the pushed scene. Popping to it would not lead home, so a new
    // main scene in mode 0 has to replace the stack.
    pushAScene();
    scenes().runScene(SCENE_MAIN, true);
    settle();
    EXPECT_NE(&mainScene(), home);
    EXPECT_EQ(std::pair(mainScene().m_mode, stage().sceneCount()), std::pair(0, 1));
}

TEST_F(ShellTest, TheBackKeyAsksBeforeQuitting) {
    enterTown();
    input().backKey();
    input().backKey();
    EXPECT_EQ(Dialog::dialogShowCount, 1);
    tap("button_close");
    EXPECT_FALSE(stage().isQuitting());
    input().backKey();
    tap("btn_ok");
    EXPECT_TRUE(stage().isQuitting());
}

TEST_F(ShellTest, EscClosesTheTopDialogAndOnlyWithNoneOpenAsksToLeave) {
    enterTown();
    const auto escape = [this] {
        releaseEscape(app);
        settle();
    };
    const auto asksToLeave = [this] {
        auto* question = topDialog<MessageDialog>();
        return question && textOf({question, "text_msg"}) == text("S_INFO_EXITGAME");
    };
    auto* list = showNew<DialogAchievement>(hud());
    MessageDialog::confirm(hud(), "?", [] {});
    settle();
    escape();
    EXPECT_EQ(topDialog(), list);
    escape();
    EXPECT_FALSE(topDialog());
    escape();
    EXPECT_TRUE(asksToLeave());
    // Esc on the question closes it and does not count as a yes, as the check of isQuitting at the
    // end confirms.
    escape();
    EXPECT_FALSE(topDialog());

    // The ad offer stays on a tap beside it, but Esc closes it as its close button does.
    showNew<DialogADNew>(hud());
    settle();
    tapAt({4, 4});
    settle();
    EXPECT_TRUE(topDialog<DialogADNew>());
    escape();
    EXPECT_FALSE(topDialog());
    EXPECT_FALSE(stage().isQuitting());
}

TEST_F(ShellTest, TheCloudsHideEverythingUntilTheSceneHasLoaded) {
    // Red has no blue in it, so a gap in the clouds would fail the check for a blue above 180.
    const Color red{255, 0, 0};
    scene().addChild(make<ColorLayer>(red));
    const RefPtr<SlowScene> slow = make<SlowScene>();
    stage().replaceScene(SkyTransitionScene::create(0, slow));
    step();
    EXPECT_EQ(colorAt({568, 320}), red);
    play(5);
    // One window is narrower in shape than 1136 by 640 and one is wider. Two of the points lie two
    // units inside opposite corners, where clouds laid out for a single shape would leave a gap
    // first.
    for (const auto& [width, height] : {std::pair(1024, 768), {1260, 540}}) {
        resizeWindow(width, height);
        const Rect view = stage().visibleRect();
        for (const Vec2 point : {view.origin + Vec2(2, 2), view.center(), Vec2(view.right() - 2, view.top() - 2)})
            EXPECT_GT(colorAt(point).b, 180);
    }
    EXPECT_FALSE(played("transition1"));

    slow->loaded = true;
    settle();
    EXPECT_EQ(&scene(), slow);
    EXPECT_TRUE(played("transition1"));

    stage().pushScene(SkyTransitionScene::create(0, make<Scene>()));
    settle();
    EXPECT_TRUE(played("transition2"));
    stage().popScene();
    step();
    EXPECT_TRUE(slow->isRunning() && slow->isVisible());
}

TEST_F(ShellTest, TheIntroLeadsToTheUpdateAtItsEndOrAtATap) {
    scenes().runScene(SCENE_VIDEO, false);
    play(1);
    savePicture("english/intro");
    EXPECT_THAT(screenFaults(), IsEmpty());
    EXPECT_EQ(updatesStarted(), 0);
    tapAt({568, 320});
    EXPECT_EQ(updatesStarted(), 1);

    scenes().runScene(SCENE_VIDEO, true);
    // Without a tap the video has to run to its end, so the limit is its length and a second to
    // spare.
    EXPECT_TRUE(playUntil([this] { return updatesStarted() == 2; }, VideoPlayer::SECONDS + 1));
}

IN_EVERY_LANGUAGE(ShellScreens, ShellTest);

TEST_P(ShellScreens, FromLoadingToRestarting) {
    const auto saveNow = [this](const std::string& name) { savePicture(GetParam() + ("/" + name)); };
    logIn();
    step();
    ASSERT_TRUE(playUntil([this] { return percent() >= 80; }));
    saveNow("loading");
    resizeWindow(1260, 540);
    saveNow("loading_wide");
    resizeWindow(1136, 640);
    ASSERT_TRUE(playUntil([] { return stage().isInTransition(); }));
    // With the 0.28 seconds that follow, the second picture is taken 0.48 seconds into the change
    // of scene.
    play(0.2f);
    saveNow("clouds_closing");
    play(0.28f);
    saveNow("clouds_closed");
    settle();

    input().backKey();
    saveScreen("exit_question");
    data().onAttackTown(1, RESULT_OK);
    ASSERT_TRUE(playUntil([] { return runningScene<MainScene>() && runningScene<MainScene>()->m_startAnim; }));
    play(0.6f);
    saveNow("fight");

    dropLink();
    saveScreen("net_error");
    tap("btn_ok");
    saveScreen("restart");
}

}  // namespace
