/*
 * Checks the bytes that each request builder puts in the client's send buffer. A few frames are
 * compared with literal bytes, because Message scrambles with the same ProtocolHead functions as
 * the client and could not reveal a change in them. The other builders are compared after
 * unscrambling, by code and fields, and a last test covers a request too long to send.
 */
#include <fmt/format.h>

#include "tests/Net/ProtocolTest.h"

namespace {

using RequestTest = ProtocolTest;

// As uint8_t the bytes print as two-digit numbers; as char they would be formatted as characters.
std::string hex(const std::string& bytes) {
    return fmt::format("{:02x}", fmt::join(std::vector<uint8_t>(bytes.begin(), bytes.end()), " "));
}

TEST_F(RequestTest, WholeFramesMatchThoseWorkedOutByHand) {
    // Head and code alone, hence six bytes. The building request adds three ints and a flag: 6 +
    // 12 + 1 = 19.
    net.reqPing();
    EXPECT_EQ(hex(sentBytes()), "4b cf 2d 8b 29 9c");
    net.reqBuildingNew(1, 40, 42, false);
    EXPECT_EQ(hex(sentBytes()), "4b e5 2d a1 4c 3d 04 1f bb aa b1 88 3c 6f 1f 0f 5b 39 a7");
    net.reqLogin("player1", "key123");
    EXPECT_EQ(hex(sentBytes()), "4b f1 2d b5 35 0c 1c 2c 8a aa f2 ed 5d 54 7b 7d f0 e1 a2 af 4c 0d 4b 1f a7");
}

TEST_F(RequestTest, EachBuilderSendsItsCodeAndFields) {
    // The width of a field is part of the check: the same position 40, 42 takes four bytes a
    // number in reqBuildingNew but two in reqBuildingMove. A plain int here stands for four bytes,
    // so a row for a narrower field needs i16 or i8.
    const std::pair<std::function<void()>, Message> cases[] = {
        {[&] { net.reqEnterGame(2021080101); }, Message(0x3040, 2021080101)},
        {[&] { net.reqChangeName("Marlow"); }, Message(0x3045, "Marlow")},
        {[&] { net.reqEnterGameSuccess(); }, Message(0x3b12)},
        {[&] { net.reqGetParam(2); }, Message(0x4131, 2)},
        {[&] { net.reqSetParam(2, -9); }, Message(0x4133, 2, -9)},
        {[&] { net.req(0x3910); }, Message(0x3910)},
        {[&] { net.reqGetItemData(20, 10); }, Message(0x3c00, i16(20), i16(10))},
        {[&] { net.reqBuyItem(4001, 3, true); }, Message(0x4112, 4001, 3, i8(1))},
        {[&] { net.reqSellItem(4001, 3); }, Message(0x4114, 4001, 3)},
        {[&] { net.reqUseItem(4100); }, Message(0x4270, 4100)},
        {[&] { net.reqGetBuildingData(20, 10); }, Message(0x3c03, i16(20), i16(10))},
        {[&] { net.reqBuildingNew(8, 40, 42, true); }, Message(0x4200, 8, 40, 42, i8(1))},
        {[&] { net.reqBuildingMove(7, 40, 42); }, Message(0x4210, 7, i16(40), i16(42))},
        {[&] { net.reqBuildingRemove(7, true); }, Message(0x4206, 7, i8(1))},
        {[&] { net.reqBuildingUpgrade(7, false); }, Message(0x4202, 7, i8(0))},
        {[&] { net.reqBuildingUpgradeNow(7); }, Message(0x4208, 7)},
        {[&] { net.reqBuildingStateChange(7); }, Message(0x4204, 7)},
        {[&] { net.reqBuildingFastSuccess(7); }, Message(0x4214, 7)},
        {[&] { net.reqBuildingUpgradeFastSuccess(7); }, Message(0x4216, 7)},
        {[&] { net.reqBuildingFastSuccessByAD(7); }, Message(0x425c, 7)},
        {[&] { net.reqBuildingUpgradeFastSuccessByAD(7); }, Message(0x425e, 7)},
        {[&] { net.reqBuildingPlant(-1, 12, PLANT_MODE_MAKE_MAX); }, Message(0x4218, -1, 12, i8(4))},
        {[&] { net.reqBuildingGetRes(7); }, Message(0x4220, 7)},
        {[&] { net.reqUnlockBuild(1005); }, Message(0x4121, 1005)},
        {[&] { net.reqGetSurvivorData(20, 10); }, Message(0x3c06, i16(20), i16(10))},
        {[&] { net.reqRoleReq(); }, Message(0x3c10)},
        {[&] { net.reqRoleHire(500, true, "Ada"); }, Message(0x4224, 500, i8(1), "Ada")},
        {[&] { net.reqRoleFire(500); }, Message(0x4226, 500)},
        {[&] { net.reqSetRoleItem(500, 2, 3001); }, Message(0x4228, 500, 2, 3001)},
        {[&] { net.reqHeroUnlock(21, 3, false, true); }, Message(0x422c, 21, 3, i8(0), i8(1))},
        {[&] { net.reqRoleDeath(500); }, Message(0x422e, 500)},
        {[&] { net.reqTreatmentAllRoles(1); }, Message(0x4238, 1)},
        {[&] { net.reqGetRoleExp(500); }, Message(0x426c, 500)},
        {[&] { net.reqRoleExpDouble(500); }, Message(0x426e, 500)},
    };
    for (const auto& [request, expected] : cases) {
        // The requests run here, not while the table is built. As sent() empties the buffer, each
        // row sees its own request alone, and a second message would fail the comparison.
        request();
        EXPECT_EQ(sent(), Messages{expected});
    }
}

TEST_F(RequestTest, OneThatDoesNotFitIsLoggedAndNotSent) {
    // The key alone takes 8180 bytes, before the name, the head and the code.
    net.reqLogin("player1", std::string(8180, 'k'));
    // This also proves that no part of the frame was left behind, since sent() fails on leftover
    // bytes.
    EXPECT_EQ(sent(), Messages{});
    EXPECT_EQ(net.framesSent(), 0u);
    EXPECT_EQ(logged("request 3000 is too long"), 1);
    // The log names the request by its code and must not repeat its contents, which here include
    // the login key.
    EXPECT_EQ(logged("kkk"), 0);
}

}  // namespace
