#include <benchmark/benchmark.h>

#include "Common/GameCfg.h"
#include "Common/PoolMemory.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"

namespace {

constexpr int kRepliesPerUpdate = 20;

/// One reply's road from the receive buffer to the model: decode, queue, dispatch, handle.
template <class... Fields>
void decodeAndDispatch(benchmark::State& state, Msg code, const Fields&... fields) {
    GameCfg::getInstance()->m_itemInfos[3001].id = 3001;
    NetMsgPackBase frame;
    frame.compose(code, fields...);
    GameNetMessage* client = GameNetMessage::getInstance();
    const auto burst = [&] {
        for (int i = 0; i < kRepliesPerUpdate; ++i) client->onMessage(frame.getData(), frame.getDataLen());
        client->update(0);
    };

    burst();  // grows the pool to what this traffic needs
    const auto poolBefore = hx::PoolMemoryGetMemorySize();
    while (state.KeepRunningBatch(kRepliesPerUpdate)) burst();
    state.counters["frame_buffers_allocated"] =
        static_cast<double>(hx::PoolMemoryGetMemorySize() - poolBefore) / sizeof(NetMsgPackBase);

    GameNetMessage::freeInstance();
    GameData::freeInstance();
    GameCfg::freeInstance();
}

BENCHMARK_CAPTURE(decodeAndDispatch, ping, Msg::OnPing, 1'700'000'000);
BENCHMARK_CAPTURE(decodeAndDispatch, item, Msg::OnItemNtfy, 3001, 5, int16_t{3}, 7);
BENCHMARK_CAPTURE(decodeAndDispatch, resource, Msg::OnResChange, int8_t{2}, 500, int16_t{3}, 7);
BENCHMARK_CAPTURE(decodeAndDispatch, longest_frame, Msg::Ignored, std::string(8180, 'x'));

}  // namespace
