// Every reply that the client knows, wrong in every way, in every scene and dialog. Most of what this can find, it
// finds under the sanitizers. MONKEY_SEED gives other replies, HOSTILE_ROUNDS more of them.

#include "Platform/GamePlatform.h"
#include "tests/play/support/DialogWays.h"
#include "tests/play/support/Forger.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;

namespace {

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

std::vector<Place> places() {
    const Step title = [](Monkey& game) {
        if (game.playUntil([] { return Monkey::sceneName() == "StartGameScene"; })) game.settle();
    };
    const Step logOut = call([] { GamePlatform::setLocalAccount("", ""); });
    const Step attack = call([] { GameData::getInstance()->attackTown(Monkey::EXPLORED_TOWN, true); });
    const Step visit = call([] { GameData::getInstance()->visitTown(test::LARGEST_NEIGHBOUR, VISIT_MODE_NORMAL); });
    const Step dungeon = call([] { GameTest::link().reqFubenAttack(GameTest::tables().m_fubenList.front().id); });
    const Step start = [](Monkey& game) { game.tap("btn_startgame"); };
    std::vector<Place> places = {
        {"UpdateScene", {}, FROM_START | FLEETING},
        {"LoginScene", {title, start}, FROM_START | FLEETING},
        {"LoadingScene", {title, start}, FROM_START | FLEETING},
        {"RestartScene", {[](Monkey&) { hx::raise(nullptr, EVT_SCENE_RESTART); }}, FLEETING},
        {"SkyTransitionScene", {[](Monkey& game) { game.tap("btn_worldmap"); }}, FLEETING},
        {"StartGameScene", {title}, FROM_START},
        {"ServerListDlg", {title, tapOn("btn_selectserver")}, FROM_START},
        {"LoginDialog", {title, logOut, tapOn("btn_startgame")}, FROM_START},
        {"NetDisconnectScene", {[](Monkey& game) { game.dropLink(); }}},
        {"home", {}},
        {"WorldMapScene", {tapOn("btn_worldmap")}},
        {"battle", {attack}},
        {"visit", {visit}},
        {"raid", {visit, tapOn("btn_attack"), tapOn("btn_fight")}},
        {"dungeon", {dungeon, dungeon}},  // the first is answered with a warning
    };
    for (const DialogWay& way : dialogWays()) places.push_back({way.name, way.steps});
    return places;
}

INSTANTIATE_TEST_SUITE_P(In, HostileServer, testing::ValuesIn(places()),
                         [](const auto& place) { return place.param.name; });

}  // namespace
