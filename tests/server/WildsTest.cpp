/*
 * Checks that boxes and kills pay only for what the server has let turn up, however often the
 * client claims them.
 */
#include <gmock/gmock.h>

#include "server/rules/Progress.h"
#include "tests/server_support/RawClient.h"

namespace {

using namespace server;
using namespace test;

TEST(WildsTest, OnlyWhatHasTurnedUpPaysAndALongAbsenceBringsNoHorde) {
    TestServer server;
    RawClient client(server, server.addAccount());
    const Player beginner = client.player();
    const auto openBox = [&] { return std::get<0>(client.ask(Msg::OpenBox).last<int, int>(Msg::OnOpenBoxResult)); };
    EXPECT_EQ(openBox(), -1);
    client.ask(Msg::KillAttackMon);
    EXPECT_EQ(client.player().gold, beginner.gold);

    server.skip(30 * 24 * 3600);
    // Thirty days away still bring just three boxes, and of the seven kills reported below only
    // five count.
    for (const int result : {1, 1, 1, -1}) EXPECT_EQ(openBox(), result);
    for (int kills = 0; kills < 7; ++kills) client.ask(Msg::KillAttackMon);
    EXPECT_EQ(progressOf(client.player(), Deed::ProwlersKilled), 5);
    EXPECT_GE(client.player().diamonds, beginner.diamonds + 3);
}

}  // namespace
