/*
 * Covers the player's dealings with others: friend requests, friends, chat, mail, the player
 * search and the suggested friends. Server replies change the model's records, and the tests
 * compare those records with the events raised on the way. Suggestions are also written to the
 * settings store, so some tests clear the fields in memory and load again to play a restart.
 */
#include "Common/LStrings.h"
#include "engine/io/Settings.h"
#include "tests/Net/ProtocolTest.h"

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pointee;

namespace {

// Gives each test a started model whose own player is 9, called "Me". Replies that carry id 9 are
// therefore about the player's own lines or own search result.
class SocialTest : public ProtocolTest {
public:
    SocialTest() {
        data.m_stdData.m_chrId = 9;
        data.m_stdData.m_chrName = "Me";
        data.start();
    }

    // The same store that the model saves its suggestions to, so a test can read the saved keys or
    // spoil one.
    engine::Settings& store = engine::settings();
};

TEST_F(SocialTest, RequestsFlipTheNewsFlagOnlyWhenItChanges) {
    reply(0x4026, 0, 42, "Ada");
    // A repeated request from the same player replaces the name and raises its own event, but the
    // news flag is already up and is not announced again.
    reply(0x4026, 0, 42, "Adah");
    EXPECT_THAT(data.getFriendRequest(42), Pointee(FieldsAre(42, "Adah")));
    // The event's sender is the held record itself, so the pointers must be equal and not just the
    // contents.
    EXPECT_EQ(lastSender, data.getFriendRequest(42));
    reply(0x4026, 1, 42);
    EXPECT_FALSE(data.getFriendRequest(42));
    EXPECT_EQ(events(), (Events{{EVT_FRIEND_REQUEST, 0, 42},
                                {EVT_NEW_FRIEND_MSG, 1},
                                {EVT_FRIEND_REQUEST, 0, 42},
                                {EVT_FRIEND_REQUEST, 1, 42},
                                {EVT_NEW_FRIEND_MSG, 0}}));
}

TEST_F(SocialTest, AFriendKeepsUnreadMessagesThroughAnUpdate) {
    reply(0x3901, 0, 42, "Ada", 1);
    EXPECT_EQ(lastSender, data.getFriendData(42));
    // Setting the flag directly raises no event. The update that follows keeps it and announces
    // the news with 1, and reading the messages then announces 0.
    data.m_friends.at(42).newMsg = true;
    reply(0x3901, 1, 42, "Adah", 2);
    EXPECT_THAT(data.getFriendData(42), Pointee(FieldsAre(42, "Adah", 2, _, true)));
    data.readPrivateChatMsg(42);
    reply(0x3901, -1, 42);
    // The record is already gone when its removal is announced, so the event has no sender.
    EXPECT_EQ(lastSender, nullptr);
    EXPECT_EQ(events(), (Events{{EVT_FRIEND_CHANGED, 0, 42},
                                {EVT_FRIEND_CHANGED, 1, 42},
                                {EVT_NEW_FRIEND_MSG, 1},
                                {EVT_NEW_FRIEND_MSG, 0},
                                {EVT_FRIEND_CHANGED, -1, 42}}));
    // Entries -1 and 0 are in the map without a reply having added them, so code that walks the
    // friends meets them too.
    EXPECT_THAT(data.m_friends, ElementsAre(testing::Key(-1), testing::Key(0)));
}

TEST_F(SocialTest, ChatLinesAreNumberedAndNamed) {
    LStrings::m_stringMap["S_CONTACT_US_AUTOREPLY"] = "Thanks";
    data.onFriendChange(0, 42, "Ada", 0);
    EXPECT_FALSE(data.getChatMsgData(1));
    // A private line carries only ids, so the name has to be looked up: 42 is a friend and becomes
    // "Ada", while the unknown 77 becomes "U77". A 0x3113 line brings its own name and is stored
    // with receiver 0.
    reply(0x3111, 42, 9, "hi");
    reply(0x3111, 77, 9, "psst");
    reply(0x3111, -1, 9, "notice");
    reply(0x3113, 78, "Bo", "all");
    events();
    // A line from the player to -1 is answered at once by a local line from -1 with the automatic
    // text, so one reply produces messages 5 and 6.
    reply(0x3111, 9, -1, "help");
    EXPECT_EQ(events(), (Events{{EVT_CHAT_MSG, 5}, {EVT_CHAT_MSG, 6}}));
    EXPECT_THAT(data.m_chatMsgs,
                ElementsAre(FieldsAre(1, 42, "Ada", 9, "hi", false), FieldsAre(2, 77, "U77", 9, "psst", false),
                            FieldsAre(3, -1, "U-1", 9, "notice", false), FieldsAre(4, 78, "Bo", 0, "all", false),
                            FieldsAre(5, 9, "Me", -1, "help", false), FieldsAre(6, -1, "", 9, "Thanks", false)));
    // Numbers start at 1, so message 2 sits at index 1.
    EXPECT_EQ(data.getChatMsgData(2), &data.m_chatMsgs[1]);
}

TEST_F(SocialTest, ARenameRenamesThePlayersOwnLinesOnly) {
    reply(0x3113, 9, "Me", "mine");
    reply(0x3113, 78, "Bo", "theirs");
    reply(0x3111, 9, 42, "to Ada");
    // The rename reaches back into stored lines, public and private, whose sender is 9; the line
    // from 78 keeps its name.
    reply(0x3046, int16_t{0}, "Lantern82");
    EXPECT_THAT(data.m_chatMsgs,
                ElementsAre(FieldsAre(1, 9, "Lantern82", 0, "mine", false), FieldsAre(2, 78, "Bo", 0, "theirs", false),
                            FieldsAre(3, 9, "Lantern82", 42, "to Ada", false)));
}

TEST_F(SocialTest, AMailStaysUntilItsOpeningIsGranted) {
    // There is no mail yet, so this call must send nothing. The later one asks for 6, the newest.
    data.openLastMail();
    reply(0x4022, 5, 1, "Ada", 11, 12, 13, 14);
    reply(0x4022, 6, 2, "Bo", 21, 0, 0, 24);
    data.openLastMail();
    EXPECT_EQ(sent(), Messages{Message(0x4023, 6)});

    // A refusal leaves the mail in the list. Only the granted answer moves it to the opened mail,
    // and the answer for the unknown 99 raises an event without disturbing what was opened.
    reply(0x4024, 6, -1);
    EXPECT_TRUE(data.getMail(6));
    reply(0x4024, 6, 1);
    reply(0x4024, 99, 1);
    EXPECT_THAT(data.m_openedMail, FieldsAre(6, 2, "Bo", ElementsAre(21, 0, 0, 24)));
    EXPECT_THAT(data.m_mails, ElementsAre(FieldsAre(5, 1, "Ada", ElementsAre(11, 12, 13, 14))));
    EXPECT_EQ(events(), (Events{{EVT_MAIL_NEW, 5},
                                {EVT_MAIL_NEW, 6},
                                {EVT_MAIL_OPEN_RESULT, -1, 6},
                                {EVT_MAIL_OPEN_RESULT, 1, 6},
                                {EVT_MAIL_OPEN_RESULT, 1, 99}}));
}

TEST_F(SocialTest, OnlyAStrangerIsFoundAndSuggested) {
    data.onFriendChange(0, 42, "Ada", 0);
    events();
    const std::pair<Message, int> nobodies[] = {
        {Message(0x4012, -1, 78, "Cy"), -1}, {Message(0x4012, 0, 9, "Me"), 0}, {Message(0x4012, 0, 42, "Ada"), 0}};
    for (const auto& [answer, code] : nobodies) {
        // A stranger is found first in each round, so that the name has something to be cleared
        // from when the next answer finds nobody.
        reply(0x4012, 0, 77, "Bo");
        EXPECT_EQ(data.m_foundFriendName, "Bo");
        reply(answer);
        EXPECT_EQ(data.m_foundFriendName, "");
        EXPECT_EQ(events(), (Events{{EVT_FIND_PLAYER_RESULT, 0, 77}, {EVT_FIND_PLAYER_RESULT, code, 0}}));
    }
    // The reply brings no position, so only its range can be checked. Player 77 is found three
    // times but suggested once.
    const auto nearHome = testing::AllOf(testing::Ge(-500), testing::Le(500));
    EXPECT_THAT(data.m_localNewFriends, ElementsAre(FieldsAre(77, "Bo", nearHome, nearHome)));
}

TEST_F(SocialTest, AtMostSixSuggestionsAreKeptAsStoredAndTheySurviveARestart) {
    for (int id = 1; id <= 7; ++id) data.pushLocalNewFriendData({id, "P" + std::to_string(id), id, -id});
    EXPECT_EQ(store.getInt("frienddatacount"), 6);
    EXPECT_EQ(store.getString("filenddata_5_name"), "P7");
    // Reads out which six ids are left, because the test does not fix which older suggestion gives
    // way to the seventh.
    const auto held = [&] {
        std::vector<int> ids;
        for (const auto& suggestion : data.m_localNewFriends) ids.push_back(suggestion.chrId);
        return ids;
    };
    const std::vector<int> six = held();
    // An id that is already suggested is ignored: the order, the count and the stored name stay as
    // they were.
    data.pushLocalNewFriendData({six[2], "again", 0, 0});
    EXPECT_EQ(held(), six);
    EXPECT_EQ(store.getInt("frienddatacount"), 6);
    EXPECT_EQ(store.getString("filenddata_2_name"), data.m_localNewFriends[2].name);

    data.removeLocalNewFriendData(data.m_localNewFriends[0].chrId);
    // Removing one suggestion leaves five, and an id of 0 spoils the first stored slot. Loading
    // skips that slot, so four come back and P7 is still the last.
    store.setInt("filenddata_0_chrid", 0);

    data.m_localNewFriends.clear();
    data.loadLocalNewFriendData();
    ASSERT_EQ(data.m_localNewFriends.size(), 4u);
    EXPECT_THAT(data.m_localNewFriends.back(), FieldsAre(7, "P7", 7, -7));
}

TEST_F(SocialTest, ASuggestionIsAskedForHourlyEvenAcrossARestart) {
    const Message request(0x4011);
    EXPECT_TRUE(updateSends(request, 0));
    // Wiping the time in memory before starting again shows that the hour is counted from a saved
    // time. The request stays away at exactly 3600 seconds and goes out at 3601.
    data.m_localNewFriendTime = 0;
    data.start();
    EXPECT_FALSE(updateSends(request, 3600));
    EXPECT_TRUE(updateSends(request, 1));
}

}  // namespace
