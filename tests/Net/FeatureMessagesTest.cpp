// The bytes of the requests, and the replies that only become an event, for the features beyond the own town.
#include "tests/Net/ProtocolTest.h"

using FeatureMessagesTest = ProtocolTest;

// Every request is compared with a message put together by hand, so a wrong code, a field of the
// wrong width or two fields in the wrong order fails on its own row.
TEST_F(FeatureMessagesTest, RequestsCarryTheirFields) {
    // The calls are wrapped in functions so that the table only describes them and the loop makes
    // them one at a time. A bare number stands for a full int, while i16 and i8 mark narrower
    // fields. The width does not follow from the argument: the true of reqBattleOver leaves as one
    // byte, that of reqFriendResponse as a whole int, and reqAchieve sends a 0 although it takes
    // no argument. The two calls on data go through the model, which has to send the request
    // itself.
    const std::pair<std::function<void()>, Message> cases[] = {
        {[&] { net.reqGetTownData(20, 10); }, Message(0x3c09, i16(20), i16(10))},
        {[&] { net.reqLoadWorldMap(); }, Message(0x424e)},
        {[&] { net.reqProtectTown(7, 8); }, Message(0x4250, 7, 8)},
        {[&] { net.reqGetWorldMapTax(); }, Message(0x4258)},
        {[&] { data.exploredTown(7, true); }, Message(0x4232, 7, i8(1))},
        {[&] { data.attackTown(7, false); }, Message(0x4230, 7, i8(0))},

        {[&] { net.reqVisitTown(7, -1); }, Message(0x3d00, 7, -1)},
        {[&] { net.reqVisitTownData(); }, Message(0x3d02)},
        {[&] { net.reqVisitTownBuilding(12, 6); }, Message(0x3d04, i16(12), i16(6))},
        {[&] { net.reqVisitTownRole(12, 6); }, Message(0x3d06, i16(12), i16(6))},
        {[&] { net.reqVisitTownEnter(); }, Message(0x3d08)},
        {[&] { net.reqVisitTownHarvest(); }, Message(0x3d0c)},
        {[&] { net.reqPVPResult(7, -1); }, Message(0x3d0a, 7, i8(-1))},
        {[&] { net.reqLoadPVPData(5); }, Message(0x4240, 5)},
        {[&] { net.reqGetPvpRewardDouble(); }, Message(0x4254)},
        {[&] { net.reqGetPasserby(); }, Message(0x3d0e)},

        {[&] { net.reqBattleOver(7, true); }, Message(0x4234, 7, i8(1))},
        {[&] { net.reqFubenAttack(7); }, Message(0x4260, 7)},
        {[&] { net.reqFubenOver(7, true); }, Message(0x4262, 7, i8(1))},
        {[&] { net.reqGetFubenData(0); }, Message(0x4266, 0)},
        {[&] { net.reqKillAttackMon(); }, Message(0x422a)},
        {[&] { net.reqMonDeath(7); }, Message(0x4244, 7)},

        {[&] { net.reqFindFriend(); }, Message(0x4011)},
        {[&] { net.reqFriendAdd(7); }, Message(0x4013, 7)},
        {[&] { net.reqFriendDel(7); }, Message(0x4015, 7)},
        {[&] { net.reqFriendResponse(7, true); }, Message(0x4027, 7, 1)},
        {[&] { net.reqPrivateChat(-1, "help"); }, Message(0x3110, -1, "help")},
        {[&] { net.reqSendMail(7, 1, 2, 3, 4); }, Message(0x4019, 7, 1, 2, 3, 4)},
        {[&] { net.reqOpenMail(7); }, Message(0x4023, 7)},

        {[&] { net.reqHeartRankingList(2); }, Message(0x4117, 2)},
        {[&] { net.reqGetRankingListReward(); }, Message(0x4256)},
        {[&] { net.reqLoadShop(); }, Message(0x4242)},
        {[&] { net.reqBuyResPack(7); }, Message(0x4123, 7)},
        {[&] { net.reqBuyRolePack(7); }, Message(0x4125, 7)},
        {[&] { net.reqGetTimeLimit(); }, Message(0x4127)},
        {[&] { net.reqBuyTimeLimit(7); }, Message(0x4129, 7)},

        {[&] { net.reqAcceptTask(7); }, Message(0x4236, 7)},
        {[&] { net.reqAchieve(); }, Message(0x423c, 0)},
        {[&] { net.reqAchieveComplete(7); }, Message(0x423e, 7)},
        {[&] { net.reqGetAchieve(7); }, Message(0x425a, 7)},
        {[&] { net.reqLoadLuckDraw(); }, Message(0x4246)},
        {[&] { net.reqLuckDraw(LUCK_DRAW_TEN_TICKETS); }, Message(0x423a, i8(110))},
        {[&] { net.reqOpenBox(); }, Message(0x4031)},
        {[&] { net.reqLoadAd(); }, Message(0x4248)},
        {[&] { net.reqPlayAdEnd(); }, Message(0x424a)},
        {[&] { net.reqGetAdReward(2); }, Message(0x424c, 2)},
        {[&] { net.reqMasterBox(); }, Message(0x4272)},
        {[&] { net.reqMasterBoxOpen(); }, Message(0x4274)},
        {[&] { net.reqMasterBoxFast(); }, Message(0x4276)},
        {[&] { net.reqFindBoxDlg(); }, Message(0x4278)},
        {[&] { net.reqFindBox(); }, Message(0x427a)},
    };
    for (const auto& [request, expected] : cases) {
        request();
        // Comparing with a list of one also catches a request that sends two frames or none. It
        // relies on sent() returning only what has left since it was last called.
        EXPECT_EQ(sent(), Messages{expected});
    }
}

// For these replies the handler's visible result is the event, so the tests compare the event's id
// and parameters and look at nothing in the model.
TEST_F(FeatureMessagesTest, PlainAnswersBecomeEvents) {
    // Parameters do not always keep the order of the fields: the mail reply carries 7, -2 and its
    // event -2, 7. A one-byte result must keep its sign, so i8(-2) arrives as -2 and not as 254.
    // An empty list means that the reply is taken in silence, which for 0x424b depends on the
    // value: 1 raises the event, -1 does not. Parameters left out of an event stand at their
    // defaults.
    const std::pair<Message, Events> cases[] = {
        {Message(0x4251, i8(-2)), {{EVT_PROTECT_TOWN_RESULT, -2}}},
        {Message(0x4020, 7, -2), {{EVT_MAIL_SEND_RESULT, -2, 7}}},
        {Message(0x4124, 7, -1), {{EVT_BUY_RES_PACK_RESULT, 7, -1}}},
        {Message(0x4126, 7, -2), {{EVT_BUY_ROLE_PACK_RESULT, 7, -2}}},
        {Message(0x4128, 7, 86000, i8(1)), {{EVT_TIME_LIMIT_LOADED, 7, 86000, 1}}},
        {Message(0x4130, 7, -3), {{EVT_BUY_TIME_LIMIT_RESULT, 7, -3}}},
        {Message(0x423b, i8(-1)), {{EVT_LUCK_DRAW_RESULT, -1}}},
        {Message(0x424b, 1), {{EVT_AD_PLAY_END}}},
        {Message(0x424b, -1), {}},
        {Message(0x424d, 3001, 500), {{EVT_GET_AD_REWARD_RESULT, 3001, 500}}},
        {Message(0x4273, NOW, 600), {{EVT_MASTER_BOX_LOADED, NOW, 600}}},
        {Message(0x4275, -1000), {{EVT_MASTER_BOX_OPEN_RESULT, -1000}}},
        {Message(0x4277, -1000), {{EVT_MASTER_BOX_FAST_RESULT, -1000}}},
        {Message(0x4279, 1000), {{EVT_FIND_BOX_LOADED, 1000}}},
        {Message(0x427b, -1000), {{EVT_FIND_BOX_RESULT, -1000}}},
        {Message(0x423f, 7, i8(1)), {}},
        {Message(0x3c0c, 1, 2, 3), {}},
    };
    for (const auto& [message, expected] : cases) {
        reply(message);
        // The list is compared even where nothing is expected, so an event that comes too many
        // fails as well; the message is printed to tell which row it was.
        EXPECT_EQ(events(), expected) << message;
    }
    // This looks back over the whole loop: none of the replies may make the client send a request
    // in return.
    EXPECT_EQ(sent(), Messages{});
    // A silent row alone could not tell a reply that was accepted from one that was reported as an
    // error, and the log does.
    EXPECT_EQ(logged("err cmd"), 0);
}
