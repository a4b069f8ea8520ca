#include <climits>
#include <random>

#include "tests/server_support/RawClient.h"
#include "tests/support/EngineTest.h"

namespace server {
namespace {

using HostileInput = EngineTest;

// Covers each request as soon as it has a handler. Under the sanitizers it also finds overflows and stray indices.
TEST_F(HostileInput, NoRequestBreaksAHandlerOrLeavesADebt) {
    constexpr int VALUES[] = {0,    1,      2,      3,  4,  57,      61,      300,    1001,
                              3001, 100001, 100002, -1, -2, 1 << 30, INT_MAX, INT_MIN};
    constexpr int TRIES_EACH = 40;
    std::mt19937 draw(1);
    const auto any = [&] { return VALUES[draw() % std::size(VALUES)]; };

    test::TestServer server;
    server.addAccount();
    for (const auto& [code, handlers] : server.options().routes.handlers()) {
        SCOPED_TRACE(fmt::format("message {:#x}", static_cast<int>(code)));
        test::RawClient client(server, server.addAccount([](Player& player) { player.level = 20; }));
        // More fields than any request has, and then ends for its strings.
        for (int i = 0; i < TRIES_EACH; ++i) {
            client.send(Message{code, any(), any(), any(), any(), any(), "", ""});
        }
        client.collect();

        const Player after = client.player();
        EXPECT_GE(std::min({after.gold, after.wood, after.stone, after.steel, after.diamonds, after.heart, after.exp}),
                  0);
        for (const auto& [item, count] : after.items) EXPECT_GE(count, 0) << "item " << item;
        ASSERT_THAT(logged("server: "), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace server
