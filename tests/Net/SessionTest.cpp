/*
 * Feeds server messages to the client and checks what becomes of them: the events raised, the
 * model's new values and the requests sent in answer. It covers entering the game, the player
 * record, the page-by-page loading of the account, pings, lost connections and server parameters.
 * Most tests call reply(), which queues a message and handles it at once; the ping test queues
 * several first, to see their order. Because events() and sent() empty their records, each check
 * sees what happened since the last one.
 */
#include <set>

#include "tests/Net/ProtocolTest.h"

namespace {

using SessionTest = ProtocolTest;

// Pages are asked for ten records at a time: page(0x3c00, 10) asks for the second ten.
Message page(int code, int start) { return Message(code, i16(start), i16(10)); }

// Events may order the numbers otherwise than the message does: 0x4203 brings the building and
// then the result, but its event has the result first. Some successes are silent, such as 0x4203
// with 1. In 0x4221 the id -7 is widened as an unsigned 32-bit number, so the event carries
// 4294967289.
TEST_F(SessionTest, RepliesThatOnlyAnnounce) {
    const std::pair<Message, Events> cases[] = {
        {Message(0x3001, 100, 7, 5), {{EVT_LOGIN_AUTH_RESULT, 100, 7, 5}}},
        {Message(0x3042, 1), {}},
        {Message(0x3044, 9, 3), {{EVT_SERVER_ALERT, 9, 3}}},
        {Message(0x3046, i16(-3), "Taken"), {{EVT_CHANGE_NAME_RESULT, -3}}},
        {Message(0x4115, -2), {{EVT_SELL_ITEM_RESULT, -2}}},
        {Message(0x4271, 4100, -1), {{EVT_USE_ITEM_RESULT, 4100, -1}}},
        {Message(0x4201, 1, 7, i16(2), i16(4), -3), {{EVT_BUILDING_NEW_FAIL, -3}}},
        {Message(0x4203, 7, 1), {}},
        {Message(0x4203, 7, -2), {{EVT_BUILDING_UPGRADE_RESULT, -2, 7}}},
        {Message(0x4209, 7, 1), {{EVT_BUILDING_UPGRADE_RESULT, 1, 7}}},
        {Message(0x4221, -7, 1), {{EVT_BUILDING_HARVESTED, 0xfffffff9}}},
        {Message(0x4221, 7, 0), {}},
        {Message(0x4225, 500, -2), {{EVT_ROLE_HIRE_RESULT, -2, 500}}},
        {Message(0x422d, 21, 3, -100), {{EVT_HERO_UNLOCK_RESULT, -100, 21, 3}}},
        {Message(0x4239, i8(-2)), {{EVT_TREAT_ALL_RESULT, -2}}},
    };
    for (const auto& [message, expected] : cases) {
        reply(message);
        EXPECT_EQ(events(), expected) << message;
    }
    // The table holds a name reply with the result -3, whose text must not become the player's
    // name.
    EXPECT_EQ(data.m_stdData.m_chrName, "");
    EXPECT_EQ(logged("err cmd"), 0);
}

TEST_F(SessionTest, EveryServerMessageHasOneHandler) {
    std::set<Msg> codes;
    // insert() reports false for a code seen before, so two rows for one code fail here. A new
    // handler has to raise the count below.
    for (const auto& row : GameNetMessage::replies()) EXPECT_TRUE(codes.insert(row.code).second);
    EXPECT_EQ(codes.size(), 92u + 2);  // and the lost connection, and the ignored code
}

TEST_F(SessionTest, AnUnknownCodeIsLoggedAndDropped) {
    reply(0x7777, 1);
    // The code is logged in hexadecimal.
    EXPECT_EQ(logged("err cmd 7777"), 1);
    EXPECT_EQ(events(), Events{});
}

TEST_F(SessionTest, EnteringSetsTheClockTheRatesAndTheGates) {
    // A lambda, since the values are static members and have to be read afresh after each reply.
    const auto values = [] {
        using C = GameCfg;
        return std::vector{C::gamegold2timeval,  C::gamegold2goldval,  C::gamegold2woodval, C::gamegold2stoneval,
                           C::gamegold2steelval, C::treatmentspeedval, C::chatminlevel,     C::worldchatminlevel,
                           C::worldmaplevel,     C::herolevel,         C::luckdrawlevel,    C::rankinglistlevel,
                           C::fubenlevel};
    };
    // Server time, result, six four-byte values and then seven two-byte ones. The last is -1 to
    // show that the short fields keep their sign.
    reply(0x3041, 5000, 100, 1, 2, 3, 4, 5, 6, i16(7), i16(8), i16(9), i16(10), i16(11), i16(12), i16(-1));
    EXPECT_THAT(values(), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1));
    EXPECT_EQ(GameData::getTimeSecondNow(), 5000);
    EXPECT_EQ(events(), (Events{{EVT_ENTER_GAME_RESULT, 100}}));

    // This frame ends after the first rate. Fields that are absent read as zero and overwrite the
    // earlier values instead of leaving them.
    reply(0x3041, 6000, 100, 60);
    EXPECT_THAT(values(), testing::ElementsAre(60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(SessionTest, ThePlayerRecordFillsTheStatsEvenBehindALongName) {
    // The name is cut to 63 characters, but reading must go on behind all 70, or every later field
    // would shift. The gold of -8 is stored as 0. The 2 after 130 counts the unlocked buildings
    // that follow, and 16 and 17 come after that list.
    reply(0x3003, 42, std::string(70, 'n'), 3, 4, 5, 6, 7, -8, 9, 10, 11, 12, 130, 2, 1001, 1002, 16, 17);
    const PlayerStdData& p = data.m_stdData;
    EXPECT_EQ(p.m_chrId, 42u);
    EXPECT_EQ(p.m_chrName, std::string(63, 'n'));
    EXPECT_THAT((std::vector{p.m_level, p.m_exp, data.m_station.m_mapId, p.m_reserved1, p.m_heart, p.m_gold, p.m_wood,
                             p.m_stone, p.m_steel, p.m_gameGold, p.m_happiness, p.m_vipPoint, p.m_reserved2}),
                testing::ElementsAre(3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 130, 16, 17));
    EXPECT_THAT(p.m_unlockedBuilds, testing::ElementsAre(1001, 1002));
    EXPECT_EQ(events().back(), Event{EVT_PLAYER_INFO_CHANGED});

    // Characters are counted, not bytes: thirty wide letters stay whole, and a cut never splits one.
    std::string wide, wider;
    // Each letter takes three bytes in UTF-8, so these 30 make 90 bytes and are still kept whole.
    // The 70 below make 210 bytes and are cut to 63 * 3 = 189.
    for (int letter = 0; letter < 30; ++letter) wide += "\uff37";
    for (int letter = 0; letter < 70; ++letter) wider += "\u9547";
    reply(0x3003, 42, wide);
    EXPECT_EQ(p.m_chrName, wide);
    reply(0x3003, 42, wider);
    EXPECT_EQ(p.m_chrName, wider.substr(0, 63 * 3));
}

TEST_F(SessionTest, TheUnlockedBuildingsEndWithTheFrame) {
    // The count promises far more buildings than the frame holds. Reading has to stop at the
    // frame's end, neither looping on nor adding zeros.
    reply(0x3003, 42, "Ada", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, INT32_MAX, 1001);
    EXPECT_THAT(data.m_stdData.m_unlockedBuilds, testing::ElementsAre(1001));
}

// The tables are empty, so every record is rejected: the pages must move on all the same.
TEST_F(SessionTest, TheAccountLoadsListByListAndPageByPage) {
    // The player record sets off the request for the first page of the first list.
    reply(0x3003, 42, "Ada");
    for (const int request : {0x3c00, 0x3c03, 0x3c06}) {
        int received = 0;
        // The pages start at 0, 10 and 13. The short page of three does not end a list; the empty
        // one does, and the request it sets off is checked at the top of the next round, or after
        // the loops for the last list.
        for (const int records : {10, 3, 0}) {
            EXPECT_EQ(sent(), Messages{page(request, received)});
            for (int i = 0; i < records; ++i) reply(request + 1, ++received, 1);
            // Drops what the records raised, so that the final check sees just the events of the
            // last empty page.
            events();
            reply(request + 2, i16(records));
        }
    }
    EXPECT_EQ(sent(), Messages{page(0x3c09, 0)});
    EXPECT_EQ(events(), Events{{EVT_PLAYER_INFO_CHANGED}});
}

TEST_F(SessionTest, PingsGoOutOnlyInGameAndAfterMoreThanFiveSeconds) {
    const auto after = [&](double seconds) {
        clock.advance(seconds);
        net.update(0);
        return sent();
    };
    EXPECT_EQ(after(60), Messages{});
    net.reqEnterGameSuccess();
    // Entering makes a ping due at once, with no time passed.
    EXPECT_EQ(after(0), (Messages{Message(0x3b12), Message(0x3b10)}));
    EXPECT_EQ(after(5), Messages{});
    // 5 + 0.002 seconds since the last ping; at exactly five none was due.
    EXPECT_EQ(after(0.002), Messages{Message(0x3b10)});

    events();
    receive(Message(0x3044, 1));
    // The loss is queued among the messages, not handled on the spot: its event comes between the
    // two alerts, and the frame count below leaves it out.
    net.onDisconnect();
    receive(Message(0x3044, 2));
    EXPECT_EQ(after(60), Messages{});
    EXPECT_EQ(events(), (Events{{EVT_SERVER_ALERT, 1}, {EVT_NET_ERROR, -1003}, {EVT_SERVER_ALERT, 2}}));
    EXPECT_EQ(net.framesHandled(), 2u);
}

TEST_F(SessionTest, SixPingAnswersMakeAnAverage) {
    // A round trip of 0.25 s gives a half of 125 ms, and one of 0.5 s gives 250. The value changes
    // with the sixth answer, not before, and the second six are averaged without the first.
    for (const auto& [seconds, before] : {std::pair{0.25, 0u}, {0.5, 125u}}) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(net.m_avgHalfRtt, before);
            net.reqPing();
            clock.advance(seconds);
            reply(0x3b11, 9000);
        }
    }
    EXPECT_EQ(net.m_avgHalfRtt, 250u);
    EXPECT_EQ(GameData::getTimeSecondNow(), 9000);
}

TEST_F(SessionTest, ANewNameAndAnAlertTextAreKept) {
    reply(0x3046, i16(0), "Marlow");
    reply(0x3047, 4, "Back at noon");
    EXPECT_EQ(data.m_stdData.m_chrName, "Marlow");
    EXPECT_THAT(data.m_alertMsgs, testing::ElementsAre(testing::FieldsAre(4, "Back at noon")));
    // The name is stored and announced before the result, so a listener to the result already
    // finds the new name.
    EXPECT_EQ(events(), (Events{{EVT_PLAYER_INFO_CHANGED}, {EVT_CHANGE_NAME_RESULT, 0}, {EVT_SERVER_ALERT_TEXT, 4}}));
}

TEST_F(SessionTest, ServerParametersAreStoredAndAnnounced) {
    // The old count of 2 must come back as the second number of the box event. The shop item is
    // there to be cleared.
    data.m_boxCount = 2;
    data.m_shopSellItems.push_back({4001, 1});
    const struct {
        int type, value;
        // A reference into the model, so it shows the value after the reply, not the one from when
        // the table was built.
        const int& member;
        int stored;
        Event event;
    } cases[] = {
        {2, 77, data.m_taskId, 77, {EVT_TASK_LOADED}},
        {3, 0, data.m_rechargePackTime, 1, {EVT_RECHARGE_PACK_LOADED}},
        {3, 9, data.m_rechargePackTime, 9, {EVT_RECHARGE_PACK_LOADED}},
        {4, NOW, data.m_refreshShopTime, NOW, {EVT_SHOP_REFRESHED}},
        {6, 3, data.m_attackMonCount, 3, {EVT_ATTACK_MON_COUNT_CHANGED}},
        {30, 5, data.m_boxCount, 5, {EVT_BOX_COUNT_CHANGED, 5, 2}},
    };
    for (const auto& c : cases) {
        // The value is stored as sent, except that a type 3 of 0 becomes 1. The parameter's own
        // event comes before the general one.
        reply(0x4132, c.type, c.value);
        EXPECT_EQ(c.member, c.stored);
        EXPECT_EQ(events(), (Events{c.event, {EVT_PARAM_LOADED, c.type, c.value}}));
    }
    EXPECT_TRUE(data.m_shopSellItems.empty());
    // A type without a member of its own still raises the general event.
    reply(0x4132, 99, 1);
    EXPECT_EQ(events(), (Events{{EVT_PARAM_LOADED, 99, 1}}));
}

}  // namespace
