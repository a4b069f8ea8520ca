/*
 * Checks that the server treats a request as one unit, and that saved state survives the trip
 * through JSON text. The game's routes are replaced by a few small handlers, of which give()
 * changes both players, the session and the outgoing messages before it picks an ending. The tests
 * then look at what is left: all of it after an answer, and after a refusal or a failure only what
 * the passing of time had brought. The SavedState tests need no server.
 */
#include <gmock/gmock.h>

#include "server/state/Json.h"
#include "tests/server_support/RawClient.h"

namespace server {
namespace {

using test::RawClient;
using test::TestServer;
using testing::ElementsAre;
using testing::IsEmpty;

// Codes that the game does not use.
constexpr Msg GIVE{0x7000};
// Goes to both players, each time with the id of the other one.
constexpr Msg GIVEN{0x7001};
constexpr Msg NOT_DONE{0x7002};

// How give() finishes. The caller picks it, as the second field of the GIVE message.
enum class Ending { Answer, Refuse, Throw, Overflow };

/// Moves gold to another player and tells both, and only then decides how to end.
void give(Request& request) {
    const auto [to, ending] = request.read<PlayerId, Ending>();
    request.player().gold -= 10;
    request.find(to)->gold += 10;
    // Changes the session as well, so that the tests can see whether it is put back along with the
    // players.
    request.session().playing = false;
    request.send(to, Message(GIVEN, request.player().id));
    request.reply(GIVEN, to);

    if (ending == Ending::Refuse) request.refuse(NOT_DONE);
    if (ending == Ending::Throw) throw std::logic_error("a fault in the handler");
    // Too long for one message, so here it is the reply that fails and not the handler's own code.
    if (ending == Ending::Overflow) request.reply(GIVEN, std::string(9000, 'x'));
}

class DispatchTest : public testing::Test {
protected:
    bool isPlaying(const RawClient& client) {
        bool playing = false;
        // The session is reached through a request, so one is run just to copy the flag out.
        server->act(client.id(), [&](Request& request) { playing = request.session().playing; });
        return playing;
    }

    TestServer server{[](Options& options) {
        // Clears the routes first, so that the handlers below are the ones under test.
        options.routes = {};
        options.routes.onNewPlayer([](World&, Player& player) { player.gold = 100; });
        options.routes.on(Msg::Ping, [](Request& request) { request.reply(Msg::OnPing); });
        options.routes.on(Msg::EnterGameSuccess, [](Request& request) { request.session().playing = true; });
        options.routes.on(GIVE, give);
        // A second handler for the same code. It reads the first field again, which is the
        // receiver's id, and leaves it in heart as a trace that it ran.
        options.routes.on(GIVE, [](Request& request) { request.player().heart = std::get<0>(request.read<int>()); });
        options.routes.onTimePassing(
            [](Request& request) { request.player().exp = request.now() - TestServer::START; });
    }};
    RawClient giver{server, server.addAccount()};
    RawClient taker{server, server.addAccount()};
};

TEST_F(DispatchTest, AnAnsweredChangeReachesBothPlayersAndOutlivesTheServer) {
    EXPECT_THAT(giver.ask(GIVE, taker.id(), Ending::Answer).all<int>(GIVEN), ElementsAre(std::tuple(taker.id())));
    EXPECT_THAT(taker.collect().all<int>(GIVEN), ElementsAre(std::tuple(giver.id())));
    EXPECT_FALSE(isPlaying(giver));

    // After a restart the players can only come from what was stored: 100 - 10 and 100 + 10.
    server.restart();
    EXPECT_EQ(giver.player().gold, 90);
    EXPECT_EQ(giver.player().heart, taker.id()) << "the second handler reads the message from its start";
    EXPECT_EQ(taker.player().gold, 110);
}

TEST_F(DispatchTest, ARefusedOrFailedRequestChangesNothingAndTellsOnlyTheCaller) {
    // NOT_DONE is the only code, so the GIVEN that give() had queued for the caller was dropped.
    EXPECT_THAT(giver.ask(GIVE, taker.id(), Ending::Refuse).codes(), ElementsAre(NOT_DONE));
    for (const Ending failing : {Ending::Throw, Ending::Overflow}) {
        const auto alerts = giver.ask(GIVE, taker.id(), failing).all<int, std::string>(Msg::OnAlertS);
        EXPECT_THAT(alerts, ElementsAre(std::tuple(static_cast<int>(GIVE), REQUEST_FAILED_ALERT)))
            << "the caller is answered as refused, whatever the handler had queued";
    }

    EXPECT_THAT(taker.collect().codes(), IsEmpty());
    EXPECT_EQ(giver.player().gold, 100);
    EXPECT_EQ(giver.player().heart, 0);
    EXPECT_EQ(taker.player().gold, 100);
    // give() had set the flag to false, so the session has been put back too.
    EXPECT_TRUE(isPlaying(giver));
}

TEST_F(DispatchTest, APlayerWhoIsAwayIsChangedAllTheSame) {
    // Has an account but no client, so nobody is there to receive the message.
    const PlayerId away = server.addAccount().playerId;
    giver.ask(GIVE, away, Ending::Answer);
    EXPECT_EQ(server->player(away).gold, 110);
}

TEST_F(DispatchTest, WhatTimeBroughtIsKeptWhenTheRequestIsRefused) {
    server.skip(60);
    giver.send(Message(GIVE, taker.id(), Ending::Refuse));
    ASSERT_EQ(giver.receive().value().code(), NOT_DONE);
    EXPECT_EQ(giver.player().exp, 60);
}

// A member missing from SAVED would come back with its default value and fail the comparison,
// provided that the test gave it another one.
struct Inner {
    Ending ending = Ending::Answer;
    bool flag = false;
    SAVED(ending, flag)
    bool operator==(const Inner&) const = default;
};

// Some defaults are neither empty nor zero, so that a member missing from the text can be told
// from one that was saved empty.
struct Outer {
    Time time = 0;
    double share = 0;
    std::string text = "default";
    std::vector<int> list = {7};
    std::set<int> set;
    std::array<Inner, 2> pair;
    std::optional<Inner> maybe;
    std::map<int, std::vector<Inner>> map;
    SAVED(time, share, text, list, set, pair, maybe, map)
    bool operator==(const Outer&) const = default;
};

TEST(SavedState, EveryKindOfMemberComesBack) {
    const Inner inner{Ending::Throw, true};
    // Picks values that are easily lost: 5,000,000,000 does not fit 32 bits, 0.1 + 0.2 needs 17
    // digits to come back exactly, the text has quotes, a line break and a character outside
    // ASCII, and the empty list must not turn into the default {7}.
    const Outer full{5'000'000'000, 0.1 + 0.2, "\"鎮\"\n", {}, {3, -1}, {{{}, inner}}, inner, {{-4, {inner, {}}}}};
    EXPECT_EQ(json::fromText<Outer>(json::toText(full)), full);
    EXPECT_EQ(json::fromText<Outer>(json::toText(Outer{})), Outer{});
}

TEST(SavedState, AnOlderSaveLoadsButADamagedOneDoesNot) {
    // Members that the text lacks keep their defaults, and a name that the type does not know is
    // skipped.
    EXPECT_EQ(json::fromText<Outer>(R"({"time": 3, "retired": 1})"), Outer{.time = 3});
    // In turn: a text cut short, a value of the wrong type, a map entry without its value, and a
    // list in place of an object.
    for (const char* text : {R"({"time": 3)", R"({"time": "3"})", R"({"map": [[1]]})", "[]"}) {
        EXPECT_THROW(json::fromText<Outer>(text), std::runtime_error) << text;
    }
}

}  // namespace
}  // namespace server
