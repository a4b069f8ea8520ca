/*
 * Times how fast the client takes in server replies, without a network. A frame is composed once
 * and fed to the message client in bursts, each followed by one update that handles the queue. The
 * frame pool's size is compared before and after, to show whether steady traffic still allocates.
 */
#include "Common/GameCfg.h"
#include "Common/PoolMemory.h"
#include "Net/GameNetMessage.h"
#include "bench/Benchmarks.h"
#include "bench/Measuring.h"

namespace {

constexpr int REPLIES_PER_UPDATE = 20, UPDATES = 2000;

/// One reply's road from the receive buffer to the model: decode, queue, dispatch, handle.
template <class... Fields>
double microsecondsFor(std::size_t& poolGrowth, Msg code, const Fields&... fields) {
    NetMsgPackBase frame;
    frame.compose(code, fields...);
    GameNetMessage* client = GameNetMessage::getInstance();
    const auto burst = [&] {
        for (int i = 0; i < REPLIES_PER_UPDATE; ++i) client->onMessage(frame.getData(), frame.getDataLen());
        client->update(0);
    };

    burst();  // grows the pool to what this traffic needs
    const auto poolBefore = hx::PoolMemoryGetMemorySize();
    const double milliseconds = millisecondsOf([&] {
        for (int i = 0; i < UPDATES; ++i) burst();
    });
    poolGrowth += hx::PoolMemoryGetMemorySize() - poolBefore;
    // Milliseconds to microseconds, shared among 2,000 * 20 = 40,000 replies: 80 ms would give 2
    // us.
    return milliseconds * 1000 / (UPDATES * REPLIES_PER_UPDATE);
}

}  // namespace

void replyDispatch() {
    constexpr int ITEM = 3001;
    // Gives the tables an entry for the item that the item notice below refers to.
    GameCfg::getInstance()->m_itemInfos[ITEM].id = ITEM;
    std::size_t poolGrowth = 0;
    // The slowest of three common replies stands for them all.
    const double usual = std::max({microsecondsFor(poolGrowth, Msg::OnPing, 1'700'000'000),
                                   microsecondsFor(poolGrowth, Msg::OnItemNtfy, ITEM, 5, int16_t{3}, 7),
                                   microsecondsFor(poolGrowth, Msg::OnResChange, int8_t{2}, 500, int16_t{3}, 7)});
    const double longest = microsecondsFor(poolGrowth, Msg::Ignored, std::string(8180, 'x'));
    GameNetMessage::freeInstance();

    report(fmt::sprintf("Decoding and handling a reply (the longest frame: %.1f us)", longest), "%.2f us", usual);
    // With a limit of 0, a single extra buffer fails the benchmark.
    report("- frame buffers allocated in steady traffic", "%.0f", double(poolGrowth) / sizeof(NetMsgPackBase), 0);
}
