/*
 * Talks to a test server over raw links to check the wire format, the login, the life of a link
 * and the rules for names. A RawClient made from the server alone must still log in, which logIn
 * does by hand; one made with credentials as well can send requests at once. The link tests watch
 * what arrives, or that nothing does, while the profile tests read the code and values in a
 * request's answer.
 */
#include <gmock/gmock.h>

#include "tests/server_support/RawClient.h"

namespace server {
namespace {

using test::RawClient;
using test::TestServer;

// Returns the first number of the answer: 100 for an accepted login, 2 for a refused one. The
// other two are checked on each call, so a refusal must carry them too. If no answer comes,
// value() throws.
int logIn(RawClient& client, const std::string& account, const std::string& key) {
    client.send(Message(Msg::Login, 101, account, key));
    const auto [result, latest, oldest] = client.receive().value().read<int, int, int>();
    EXPECT_EQ(latest, 2021080101);
    EXPECT_EQ(oldest, 2021080101);
    return result;
}

TEST(GameLink, SpeaksTheClientsFrames) {
    EXPECT_EQ(Message(Msg::BuildingNew, 1, 40, 42, false).frame(),
              "\x4b\xe5\x2d\xa1\x4c\x3d\x04\x1f\xbb\xaa\xb1\x88\x3c\x6f\x1f\x0f\x5b\x39\xa7");

    const std::string frame = Message(Msg::OnResChange, int8_t{-2}, Time{70'000}, int16_t{-3}, "wood").frame();
    std::string stream;
    // cutFrom is tried before each byte is added, so it meets each length from empty to one byte
    // short. Once a second copy follows, it must take the first frame only.
    for (const char byte : frame) {
        EXPECT_FALSE(Message::cutFrom(stream));
        stream += byte;
    }
    stream += frame;
    Message first = Message::cutFrom(stream).value();
    EXPECT_EQ((first.read<int8_t, int, int16_t, std::string>()), std::tuple(-2, 70'000, -3, "wood"));
    EXPECT_TRUE(first.atEnd());
    EXPECT_EQ(stream, frame);
}

TEST(GameLink, OnlyTheAccountsOwnKeyLogsIn) {
    TestServer server;
    const Credentials mine = server.addAccount();
    const Credentials other = server.addAccount();

    RawClient client(server);
    // All five attempts share one link, so a refusal must leave it open for the next try.
    EXPECT_EQ(logIn(client, mine.account, other.key), 2);
    EXPECT_EQ(logIn(client, mine.account, ""), 2);
    EXPECT_EQ(logIn(client, mine.account, TestServer::PASSWORD), 2);
    EXPECT_EQ(logIn(client, "' OR ''='", mine.key), 2);
    EXPECT_EQ(logIn(client, mine.account, mine.key), 100);
}

TEST(GameLink, NothingIsServedBeforeTheLogIn) {
    TestServer server;
    RawClient client(server);
    ASSERT_EQ(logIn(client, server.addAccount().account, "wrong"), 2);
    client.send(Message(Msg::Ping));
    EXPECT_FALSE(client.receive());
}

TEST(GameLink, ASecondLogInEndsTheFirst) {
    TestServer server;
    const Credentials account = server.addAccount();
    std::optional<RawClient> first(std::in_place, server, account);
    RawClient second(server, account);
    EXPECT_EQ(first->receive().value().code(), Msg::OnSessionClosed);

    first->send(Message(Msg::ChangeName, "From the first"));
    // Waiting until one link is left lets the server finish with the first one before the name is
    // read; a late rename would otherwise go unnoticed.
    first.reset();
    while (server->traffic().openLinks > 1) std::this_thread::yield();
    EXPECT_NE(second.player().name, "From the first");
    EXPECT_TRUE(second.ask(Msg::Ping).has(Msg::OnPing));
}

TEST(GameLink, ABrokenFrameClosesThatLinkAlone) {
    TestServer server;
    RawClient bystander(server, server.addAccount());
    const Credentials account = server.addAccount();
    for (const std::string& bytes : {std::string("GET / HTTP/1.1\r\n"), Message(Msg::ChangeName).frame(),
                                     Message(Msg::ChangeName, int16_t{0x4141}).frame()}) {
        RawClient client(server, account);
        client.sendBytes(bytes);
        EXPECT_FALSE(client.receive());
    }
    EXPECT_FALSE(bystander.ask(Msg{0x7777}).has(Msg::OnPing)) << "an unknown code is only dropped";
    EXPECT_TRUE(bystander.ask(Msg::Ping).has(Msg::OnPing));
}

TEST(GameLink, CountsItsTrafficAndCanBeCut) {
    TestServer server;
    const Credentials account = server.addAccount();
    RawClient client(server);
    // logIn sends one message, so the 2 handled below include one from collect.
    logIn(client, account.account, account.key);
    client.collect();

    server->dropLinks();
    EXPECT_FALSE(client.receive());
    const auto [handled, sent, open] = server->traffic();
    EXPECT_EQ(std::tuple(handled, sent, open), std::tuple(2, 2, 0));
}

TEST(Profile, PingTellsTheServersTime) {
    TestServer server;
    RawClient client(server, server.addAccount());
    server.skip(90);
    EXPECT_EQ(client.ask(Msg::Ping).last<uint32_t>(Msg::OnPing), std::tuple(TestServer::START + 90));
}

TEST(Profile, ANameMustBeFreeAndFitToShow) {
    TestServer server;
    RawClient other(server, server.addAccount());
    other.ask(Msg::ChangeName, "Lantern82");
    ASSERT_EQ(other.player().name, "Lantern82");
    RawClient client(server, server.addAccount());
    const std::string before = client.player().name;
    const auto rename = [&](const std::string& name) {
        return client.ask(Msg::ChangeName, name).last<int16_t, std::string>(Msg::OnChangeNameResult);
    };

    // -1 is a name another player holds, whatever its case, width or outer blanks; -2 a wrong
    // length, -3 characters or texts that cannot be shown, -4 the player's own present name. Each
    // refusal answers with the name still in force.
    const std::pair<std::string, int> refusals[] = {
        {"Lantern82", -1},
        {" Lantern82 ", -1},
        {"lantern82", -1},
        {"\u3000LANTERN82\u00a0", -1},
        {"Ｌａｎｔern82", -1},
        {"short", -2},
        {std::string(19, 'x'), -2},
        {"        ", -2},
        {"\u3000\u3000\u3000", -2},
        {"  five  ", -2},
        {"two\nlines", -3},
        {"cut \xe9\x8e", -3},
        {"S_TITLE_INFO", -3},
        {"Zed \U0001F600 \u2642Ab", -3},
        {"Rosa\u200bLind", -3},    // a space of no width
        {"Nam\u0303e tilde", -3},  // a mark that would hang over another letter
        {before, -4},
        {" " + before + " ", -4},
    };
    for (const auto& [name, result] : refusals) EXPECT_EQ(rename(name), std::tuple(result, before)) << name;
    EXPECT_EQ(client.player().name, before);

    const std::pair<std::string, std::string> accepted[] = {
        {"鎮長 O'Neil", "鎮長 O'Neil"}, {"  Zoë Ämmälä ", "Zoë Ämmälä"},
        {"ZOË ÄMMÄLÄ", "ZOË ÄMMÄLÄ"},   {"小镇镇长", "小镇镇长"},
        {"Ольга★", "Ольга★"},
    };
    // Each name replaces the one before, so the order counts: "ZOË ÄMMÄLÄ" follows "Zoë Ämmälä"
    // and shows that players may change the case of their own name.
    for (const auto& [name, kept] : accepted) EXPECT_EQ(rename(name), std::tuple(0, kept)) << name;
    EXPECT_EQ(client.player().name, "Ольга★");
    EXPECT_EQ(std::get<0>(other.ask(Msg::ChangeName, "ольга★").last<int16_t>(Msg::OnChangeNameResult)), -1);
}

}  // namespace
}  // namespace server
