/*
 * Plays the friend, gift and chat messages against a test server over raw connections, then checks
 * both the answers and the stored player records. Ann and Bob each hold a connection: ask() sends
 * a message and gives back the answers, while collect() picks up what the other player's actions
 * have sent. Friendship comes first in most scenarios, because private lines and gifts between
 * players depend on it. Time moves by server.skip(), and a later message from the client brings
 * out what fell due meanwhile.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <ranges>

#include "tests/server_support/RawClient.h"

using namespace server;
using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

// No client logs in as NEIGHBOUR, yet that id accepts a friend request after 60 skipped seconds.
// NOBODY is refused as a friend, as a gift's receiver and as the sender of a request.
constexpr PlayerId NEIGHBOUR = 100001, NOBODY = 7;
constexpr int RADISH = 2001, CHAINSAW = 3303;

// Replaces the items outright, so the gift tests can count on exactly 30 radishes. An account made
// without this call is refused in the world chat, as Bob's is in the fixture.
void stockUp(Player& player) {
    player.level = 5;
    player.items = {{RADISH, 30}};
}

class SocialServer : public testing::Test {
protected:
    // The request has to come before the response, since a response without a waiting request does
    // nothing. The last collect() takes what Bob's answer sent to Ann out of the way of later
    // checks.
    void becomeFriends() {
        ann.ask(Msg::FriendAdd, bob->id());
        bob->ask(Msg::FriendResponse, ann.id(), 1);
        ann.collect();
    }
    // Gives the second field of the answer: 1 for a gift that went out, -1 for one refused, -2
    // when the limit for that friend is used up.
    int sendGift(PlayerId to, int item = RADISH, int second = 0) {
        return std::get<1>(ann.ask(Msg::SendMail, to, item, second, 0, 0).last<int, int>(Msg::OnFriendSendMail));
    }

    // The server is declared first because the connections below are built on it, and it is
    // destroyed after them. Bob sits in an optional so that a test can end his connection and log
    // him in again with bobsAccount.
    TestServer server;
    RawClient ann{server, server.addAccount(stockUp)};
    Credentials bobsAccount = server.addAccount();
    std::optional<RawClient> bob{std::in_place, server, bobsAccount};
};

TEST_F(SocialServer, FriendshipNeedsBothSides) {
    // No request is waiting yet, so none of these acceptances may make a friend.
    for (const PlayerId id : {ann.id(), NOBODY, bob->id()}) ann.ask(Msg::FriendResponse, id, 1);
    // Four requests, two of them to Bob, must reach him as a single one; Ann's own id and NOBODY
    // lead nowhere.
    for (const PlayerId id : {ann.id(), NOBODY, bob->id(), bob->id()}) ann.ask(Msg::FriendAdd, id);
    ann.ask(Msg::PrivateChat, bob->id(), "too soon");
    EXPECT_THAT(bob->collect().codes(), ElementsAre(Msg::OnFriendRequest));
    // Declining uses the request up, so the acceptance on the next line finds nothing to accept.
    bob->ask(Msg::FriendResponse, ann.id(), 0);
    bob->ask(Msg::FriendResponse, ann.id(), 1);
    EXPECT_THAT(ann.player().social.friends, IsEmpty());

    // Two requests that cross count as consent from both sides: no response is sent, and Bob's
    // waiting request is cleared.
    ann.ask(Msg::FriendAdd, bob->id());
    bob->ask(Msg::FriendAdd, ann.id());
    EXPECT_THAT(ann.player().social.friends, ElementsAre(bob->id()));
    EXPECT_THAT(bob->player().social.requests, IsEmpty());
}

TEST_F(SocialServer, TheSearchOffersEachStrangerUntilNoneIsLeft) {
    std::vector<PlayerId> offered;
    // The limit of 100 ends the loop should the search go on repeating itself. Asking each
    // stranger to be a friend is what takes them out of the next search.
    while (offered.size() < 100) {
        const Answers answers = ann.ask(Msg::FindFriend);
        // A first field of 0 means nobody is left; otherwise the second field holds the id on
        // offer.
        if (answers.last<int>(Msg::OnFindFriend) != std::tuple(0)) break;
        offered.push_back(std::get<1>(answers.last<int, int>(Msg::OnFindFriend)));
        ann.ask(Msg::FriendAdd, offered.back());
    }
    // The record of asked players has one entry per id, so equal sizes also prove that nobody was
    // offered twice.
    ASSERT_EQ(offered.size(), ann.player().social.asked.size());
    EXPECT_THAT(ann.player().social.friends, IsEmpty()) << "nobody says yes at once";
    EXPECT_EQ(offered.front(), bob->id());
    server.skip(60);
    ann.ask(Msg::Ping);
    EXPECT_EQ(offered.size(), ann.player().social.friends.size() + 1);  // the neighbours accept, Bob has yet to
    EXPECT_THAT(ann.player().social.asked, testing::ElementsAre(testing::Pair(bob->id(), testing::_)));
}

TEST_F(SocialServer, OnlyPlainLinesArePassedOn) {
    // An empty line, one of 801 characters, one with a line break and one with a byte that is
    // never valid UTF-8 are dropped. The last must arrive letter for letter, its percent signs not
    // taken for a format. Receiver 0 is the world.
    for (const std::string& line :
         {std::string(), std::string(801, 'x'), std::string("a\nb"), std::string("\xff"), std::string("%s%n")}) {
        ann.ask(Msg::PrivateChat, 0, line);
    }
    EXPECT_THAT((bob->collect().all<int, std::string, std::string>(Msg::OnWorldChat)),
                ElementsAre(std::tuple(ann.id(), ann.player().name, "%s%n")));
    EXPECT_THAT(bob->ask(Msg::PrivateChat, 0, "level 1").codes(), ElementsAre(Msg::OnAlert));
}

TEST_F(SocialServer, ARefusedGiftCostsNothing) {
    EXPECT_EQ(sendGift(bob->id()), -1);
    becomeFriends();
    const Player before = ann.player();
    for (const PlayerId to : {0, -1, NOBODY, ann.id()}) EXPECT_EQ(sendGift(to), -1);
    for (const int item : {0, 1 /* gold */, 9999, CHAINSAW}) EXPECT_EQ(sendGift(bob->id(), item), -1);
    // One item that cannot be given refuses the whole gift, so the radish beside it stays with
    // Ann.
    EXPECT_EQ(sendGift(bob->id(), RADISH, CHAINSAW), -1);
    EXPECT_EQ(ann.player().items, before.items);
    EXPECT_EQ(ann.player().heart, before.heart);

    // Twenty gifts of one radish leave 30 - 20 = 10, and the twenty-first is turned down. All
    // twenty together raise the heart by 2.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(sendGift(bob->id()), 1);
    EXPECT_EQ(sendGift(bob->id()), -2);
    EXPECT_EQ(ann.player().items.at(RADISH), 10);
    EXPECT_EQ(ann.player().heart, before.heart + 2);
}

TEST_F(SocialServer, GiftsAndLinesWaitForAnAbsentFriendAndComeOnce) {
    becomeFriends();
    const int held = bob->player().items[RADISH];
    // Replacing the optional's value destroys the logged-in client, and the new one is given no
    // account, so Bob is away.
    bob.emplace(server);
    // The server notices the closed connection in its own time, so Ann asks until the fourth
    // field, 1 or 0 for Bob's presence, has dropped to 0.
    ASSERT_TRUE(std::ranges::any_of(std::views::iota(0, 100000), [&](int) {
        return std::get<3>(ann.ask(Msg::FriendList).last<int, int, std::string, int>(Msg::OnFriendChange)) == 0;
    }));
    ann.ask(Msg::PrivateChat, *ann.player().social.friends.begin(), "see you");
    sendGift(*ann.player().social.friends.begin());

    bob.emplace(server, bobsAccount);
    const auto [mailId] = bob->ask(Msg::EnterGameSuccess).last<int>(Msg::OnFriendMail);
    EXPECT_THAT(bob->ask(Msg::FriendList).codes(), ElementsAre(Msg::OnFriendChange, Msg::OnPrivateChat));
    EXPECT_FALSE(bob->ask(Msg::FriendList).has(Msg::OnPrivateChat));
    // The first opening pays, the second is refused, and so Bob's radishes rise by one and not
    // two.
    for (const int result : {1, -1}) {
        EXPECT_EQ((bob->ask(Msg::OpenMail, mailId).last<int, int>(Msg::OnFriendOpenMail)), std::tuple(mailId, result));
    }
    EXPECT_EQ(bob->player().items[RADISH], held + 1);
}

/// The chat lines among the answers, in order: "from: text" for the world, "from>to: text" for the others.
std::vector<std::string> chatIn(const Answers& answers) {
    std::vector<std::string> lines;
    for (Message message : answers.messages) {
        if (message.code() == Msg::OnWorldChat) {
            // World lines show the sender's name in place of the id, which lets a test see a new
            // name appear on old lines.
            const auto [from, name, text] = message.read<int, std::string, std::string>();
            lines.push_back(fmt::format("{}: {}", name, text));
        } else if (message.code() == Msg::OnPrivateChat) {
            const auto [from, to, text] = message.read<int, int, std::string>();
            lines.push_back(fmt::format("{}>{}: {}", from, to, text));
        }
    }
    return lines;
}

TEST(ChatServer, TheWorldAndEachConversationKeepTheirLastLinesInOrderOverARestart) {
    TestServer server;
    const Credentials annsAccount = server.addAccount(stockUp), bobsAccount = server.addAccount(stockUp);
    const Credentials carlsAccount = server.addAccount(stockUp);
    const PlayerId ann = annsAccount.playerId, bob = bobsAccount.playerId, carl = carlsAccount.playerId;
    const std::string annsName = server->player(ann).name, bobsName = server->player(bob).name;
    // Writes the friendship into both records directly, since each player keeps a set of their
    // own.
    for (const auto& [one, other] : {std::pair(ann, bob), std::pair(bob, carl)}) {
        server->edit(one, [&](Player& player) { player.social.friends.insert(other); });
        server->edit(other, [&](Player& player) { player.social.friends.insert(one); });
    }
    {
        // Both connections end with this block, so the lines sent after it find Bob away.
        RawClient annsLink(server, annsAccount), bobsLink(server, bobsAccount);
        annsLink.ask(Msg::PrivateChat, 0, "world 1");
        annsLink.ask(Msg::PrivateChat, bob, "to Bob 1");
        bobsLink.ask(Msg::PrivateChat, ann, "to Ann 1");
        bobsLink.ask(Msg::PrivateChat, 0, "world 2");
        annsLink.ask(Msg::PrivateChat, -1, "help");
    }
    RawClient(server, carlsAccount).ask(Msg::PrivateChat, bob, "from Carl");
    RawClient(server, annsAccount).ask(Msg::PrivateChat, bob, "to Bob 2");  // Bob is away

    server.restart();
    RawClient annsLink(server, annsAccount);
    RawClient(server, bobsAccount).ask(Msg::PrivateChat, ann, "live");
    // The line sent while Ann is connected arrives alone: the kept ones wait until she asks for
    // her friend list, and "live" is not repeated there.
    EXPECT_THAT(chatIn(annsLink.collect()), ElementsAre(fmt::format("{}>{}: live", bob, ann)));
    const auto [a, b] = std::pair(std::to_string(ann), std::to_string(bob));
    EXPECT_THAT(chatIn(annsLink.ask(Msg::FriendList)),
                ElementsAre(annsName + ": world 1", a + ">" + b + ": to Bob 1", b + ">" + a + ": to Ann 1",
                            bobsName + ": world 2", a + ">-1: help", a + ">" + b + ": to Bob 2"));
    EXPECT_THAT(chatIn(annsLink.ask(Msg::FriendList)), IsEmpty()) << "once a log-in";

    RawClient bobsLink(server, bobsAccount);
    const std::vector<std::string> bobs = chatIn(bobsLink.ask(Msg::FriendList));
    EXPECT_THAT(bobs, Contains(std::to_string(carl) + ">" + b + ": from Carl"));
    EXPECT_THAT(bobs, Not(Contains(a + ">-1: help")));

    annsLink.ask(Msg::ChangeName, "Ann Renamed");
    EXPECT_THAT(chatIn(RawClient(server, annsAccount).ask(Msg::FriendList)), Contains("Ann Renamed: world 1"));

    // With "world 1" and "world 2" these 60 make 62 lines. The last 50 are kept, so the oldest
    // still there is 62 - 50 + 1 = 13.
    for (int i = 3; i <= 62; ++i) bobsLink.ask(Msg::PrivateChat, 0, "world " + std::to_string(i));
    const std::vector<std::string> world = chatIn(RawClient(server, server.addAccount()).ask(Msg::FriendList));
    ASSERT_EQ(world.size(), 50u);
    EXPECT_EQ(world.front(), bobsName + ": world 13");
    EXPECT_EQ(world.back(), bobsName + ": world 62");
}

TEST_F(SocialServer, ANeighbourTradesOneGiftAnHour) {
    const auto sent = ann.ask(Msg::FriendAdd, NEIGHBOUR).all<int, int>(Msg::OnFriendRequest);
    EXPECT_THAT(sent, ElementsAre(std::tuple(2, NEIGHBOUR))) << "the request is seen to wait";
    EXPECT_EQ(sendGift(NEIGHBOUR), -1);
    // The neighbour's consent falls due at the sixtieth second: a ping after 59 shows nothing, and
    // one second more brings it.
    server.skip(59);
    EXPECT_FALSE(ann.ask(Msg::Ping).has(Msg::OnFriendChange));
    server.skip(1);
    const auto befriended = ann.ask(Msg::Ping).all<int, int>(Msg::OnFriendChange);
    EXPECT_THAT(befriended, ElementsAre(std::tuple(0, NEIGHBOUR)));
    EXPECT_EQ(sendGift(NEIGHBOUR), 1);
    EXPECT_EQ(sendGift(NEIGHBOUR), -2);
    server.skip(3600);
    EXPECT_EQ(sendGift(NEIGHBOUR), 1);
    // Each of the two accepted gifts leaves one mail in Ann's own record; the refused ones leave
    // none.
    EXPECT_EQ(ann.player().social.mails.size(), 2u);
}

}  // namespace
