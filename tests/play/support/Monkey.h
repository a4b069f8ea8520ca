#pragma once

#include <array>

#include <map>
#include <random>

#include "Common/Kinds.h"
#include "engine/ui/Widget.h"
#include "tests/play/support/GameTest.h"

/// The number in that environment variable, or `fallback`.
int numberFromEnvironment(const char* variable, int fallback);

class BuildingBase;

/// A player without a plan. It does whatever a hand, a phone and a network can do, favours what it has tried least,
/// and now and then has to find its way home: a screen from which it cannot is stuck.
/// Its dice are seeded by MONKEY_SEED, so a run can be repeated.
class Monkey : public GameTest {
public:
    Monkey();
    ~Monkey() override;
    /// Fails the test for each layout fault found.
    void TearDown() override;

    /// Gives a beginner every feature, people, items and conquests.
    void furnish(server::Player& player);
    static constexpr int CONQUERED_TOWN = 1, EXPLORED_TOWN = 2;

    /// Does one thing, which takes a few frames.
    void doAnything();
    /// The same, but only by touch and typing.
    void touchAnything();
    /// By taps and patience alone. Throws, and saves the picture "stuck", when that does not get it there.
    void findWayHome();
    /// In its own town, with nothing over the HUD.
    bool isHome();
    static bool isViewGliding();

    /// The class of the topmost dialog, or without one the scene's name.
    static std::string place();
    static std::string sceneName();
    /// "Name count" of each scene or dialog.
    static std::string listed(const std::map<std::string, int>& visits);

    void step(float dt = FRAME) override;

    int roll(int low, int high) { return low + static_cast<int>(m_dice() % (high - low + 1)); }
    bool oneIn(int times) { return roll(1, times) == 1; }
    template <class Range>
    auto anyOf(const Range& range) {
        return *std::next(std::begin(range), roll(0, static_cast<int>(std::size(range)) - 1));
    }

    int frames = 0;
    /// Where this run's pictures go under screens/: "monkey/SEED-PLAYER".
    std::string pictures;
    /// Each layout fault met, with its frame and picture. A run goes on past them, so that it finds every kind.
    std::vector<std::string> layoutFaultsFound;
    /// Each Esc that asked whether to leave while something was open that it should have closed first.
    std::vector<std::string> escapeFaultsFound;
    /// Each tap that reached a building with something ready, and collected nothing.
    std::vector<std::string> tapFaultsFound;
    /// Each gain that took wood, stone or steel past the storehouse's room, which every gain should clip to.
    std::vector<std::string> storeFaultsFound;
    /// The top dialog, popup or the guide's box, which Esc closes before it asks whether to leave; empty with none.
    static std::string openOverTheScene();
    /// Whether the top dialog asks whether to leave the game.
    static bool asksToLeave();
    /// How often it has come to each.
    std::map<std::string, int> scenesSeen, dialogsSeen;

private:
    /// Something to tap. Those of one kind, such as the rows of a list, share their chance.
    struct Aim {
        std::string kind;
        engine::Vec2 point;
        bool leadsHome = false;
    };
    using Aims = std::vector<Aim>;

    Aims widgetAims();
    Aims mapAims();
    const Aim* choose(const Aims& aims, bool homeward);
    engine::Vec2 anyPoint();

    void tapWidget(bool homeward);
    void tapSomething();
    void tapOnMap(engine::Vec2 point);
    /// The own town's building that a tap at the point reaches and that has something to collect, if nothing of the
    /// HUD, the guide, a unit or another thing on the map lies over it there.
    BuildingBase* readyBuildingAt(engine::Vec2 point);
    void doubleTap();
    void tapWithTwoFingers();
    void tapAnywhere() { tapAt(anyPoint()); }
    void dragAnywhere();
    void holdAndDrag();
    void turnWheel();
    void typeAnything();
    void typeCredential();
    void pressBack();
    void pressEscape();
    void pressEnter();
    void wait();
    void waitForMotion();
    void watchAd();
    void jump(int seconds);
    void skipTime();
    void goToBackground();
    void stallLink();
    void cutLink();
    void resize();

    void note(const std::string& deed);
    void notePlace();
    void draw();
    /// Holds the screen to the layout checks of the saved pictures, at the first settled moment after each due time.
    void checkLayout();
    /// A store that grows while it holds more than its room, which stayed the same, was filled past its room.
    void checkStores();

    std::mt19937 m_dice;
    std::map<std::string, int> m_taps;  // by kind of aim
    std::string m_lastScene, m_lastDialog, m_lastTapped;
    std::deque<std::string> m_lastDeeds;
    struct Store {
        int held = 0, cap = 0;
    };
    std::array<Store, ResKind::Steel + 1> m_stores{};  // by kind, as last seen
    bool m_linkStalled = false, m_tappedMap = false, m_layoutCheckDue = false;
};
