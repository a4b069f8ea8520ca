#pragma once

#include <ranges>

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/Dialog.h"
#include "Net/GameNetMessage.h"
#include "Scenes/GameApplication.h"
#include "Scenes/MainScene.h"
#include "tests/server_support/Prepared.h"
#include "tests/server_support/RawClient.h"
#include "tests/support/Ui.h"

/// The real game, with the desktop's host, against the real server in this process, both on the test's clock.
///
/// It starts with the texts and tables loaded and no scene. `enterTown` goes straight to the town, `app.onStart()`
/// takes the player's whole road, and a dialog that needs no account can be shown on `scene()`.
/// A request sent during one frame is answered before the next, so every run is the same.
class GameTest : public UiTest {
public:
    using Prepare = std::function<void(server::Player&)>;

    explicit GameTest(const std::function<void(server::Options&)>& adjustServer = {});
    ~GameTest() override;

    // ---- Getting there
    /// Makes `account`, a beginner whom `prepare` may change (see Prepared.h), and plays until its town is settled.
    void enterTown(const Prepare& prepare = {});
    /// Ends the session, and enters the same account's town afresh.
    void reenterTown();
    /// Drops the scenes, the link and the model; another `enterTown` may follow.
    void endSession();
    /// Ends the game as a kill would: nothing more is written, and what was kept only in memory is gone, the settings
    /// too, which are read again from their file.
    void killGame();
    /// After `killGame`, and `server.kill()` or not: starts the server again if it is not running, and enters the same
    /// account's town afresh.
    void startAgain();
    /// The first half of `enterTown`: logged in, with the loading scene about to run.
    void logIn(const Prepare& prepare = {});
    /// Unless this is set first, the three above count the guide's talks as heard.
    bool withTutorial = false;
    /// Unless this is set first, a new player has claimed every log-in day, so that their dialog never opens by itself.
    bool withLoginRewards = false;
    /// Unless this is set first, the pictures that the loading scene loads are only measured, since nobody looks at
    /// them under the clouds; the game decodes them there.
    bool decodesWhileLoading = false;
    /// Makes `account` and stores it as the account dialog would, for the road from `app.onStart()`.
    void storeNewAccount(const Prepare& prepare = {});

    // ---- Time
    void step(float dt = FRAME) override;
    /// Plays at least one frame, and until the link is idle and no transition, fight banner or dialog is moving.
    void settle();
    /// Taps, and settles.
    void press(const Target& target);
    /// Jumps both clocks ahead, gives timers one tick, and settles.
    void skip(int seconds);
    /// The jump alone.
    void advanceClocks(double seconds);

    // ---- The game
    static GameData& data() { return *GameData::getInstance(); }
    static GameCfg& tables() { return *GameCfg::getInstance(); }
    static GameNetMessage& link() { return *GameNetMessage::getInstance(); }
    static std::string text(const std::string& key) { return LStrings::get(key); }
    template <class T>
    static T* runningScene() {
        return dynamic_cast<T*>(engine::stage().runningScene());
    }
    /// Throws when another scene runs.
    MainScene& mainScene();
    /// What dialogs are opened on: the main scene's HUD, or without one the running scene.
    engine::Node* hud();
    /// The newest dialog of that class that is open and not closing; null when there is none.
    template <class T = Dialog>
    static T* topDialog() {
        for (Dialog* dialog : Dialog::m_openDialogs | std::views::reverse) {
            if (auto* found = dynamic_cast<T*>(dialog); found && dialog->isOpen()) return found;
        }
        return nullptr;
    }
    /// The toasts shown since the last call, oldest first.
    std::vector<std::string> takeToasts();
    bool played(const std::string& effectOrMusic) const;

    // ---- The ad that is playing. Both settle.
    void finishAd();
    void abandonAd();

    // ---- The server
    /// The player as the server has saved it, once all requests are answered.
    server::Player player();
    /// Runs a handler as if the player had asked for it, for instance to give something; then settles.
    void serverDoes(const server::Handler& handler);
    void expectModelMatchesServer();
    /// Another player, on a connection with no game behind it.
    std::unique_ptr<test::RawClient> addOtherPlayer(const Prepare& prepare = {});
    /// While it is held, nothing is sent and no answer is handled.
    void holdLink(bool held);
    /// Cuts every link, as a failing network would, and settles.
    void dropLink();

    // ---- Pictures
    /// Settles, saves screens/<language>/<name>.png, and expects no faults.
    void saveScreen(const std::string& name);
    /// The window, in pixels: 1024 x 768 is 4:3, 1260 x 540 is 21:9.
    void resizeWindow(int width, int height);

    test::TestServer server;
    server::Credentials account;
    GameApplication app;
    /// What the game has asked of its host.
    int reloads = 0;
    std::vector<std::string> openedPages;

protected:
    /// No transition, start animation, moving dialog, background work or answer on its way.
    bool isSettled();
    bool isHud(const engine::Node& node) const override;
    GuideView guideView() override;
    /// The visitors at the gate and the buildings that her line speaks of, as the test sees them.
    void addSpokenOf(GuideView& view);
    bool isNeededOnMap(const engine::Node& node) const override;
    bool standsAnywhereOnMap(const engine::Node& node) const override;
    std::vector<std::string> gameFaults() override;
    /// The ticker's strip over a HUD button or a building's label.
    std::vector<std::string> tickerFaults();
    /// A button over the ground of the selected building, where a press picks the building up.
    std::vector<std::string> selectionFaults();

private:
    friend class InEveryLanguage;
    static inline const char* s_nextLanguage = Language::English;

    void makeAccount(const Prepare& prepare);
    void connect();
    void playIntoTown();
    bool isLinkIdle();
    void drainLink();
    void noteToasts();

    bool m_linkHeld = false;
    std::vector<std::pair<engine::RefPtr<engine::Text>, std::string>> m_notedToasts;  // an answer relabels its line
    std::vector<std::string> m_toasts;
};

inline const auto EVERY_LANGUAGE = testing::Values(Language::English, Language::Chinese, Language::ChineseHant);

/// A base that is constructed before GameTest, and so can tell it its language.
class InEveryLanguage : public testing::WithParamInterface<const char*> {
protected:
    InEveryLanguage() { GameTest::s_nextLanguage = GetParam(); }
};

/// Declares `Suite`, a `Fixture` whose TEST_Ps run once in each language.
#define IN_EVERY_LANGUAGE(Suite, Fixture)                    \
    class Suite : public InEveryLanguage, public Fixture {}; \
    INSTANTIATE_TEST_SUITE_P(, Suite, EVERY_LANGUAGE, [](const auto& language) { return std::string(language.param); })
