// Most of what this test can find, it finds under the sanitizers.
#include <malloc.h>

#include <random>
#include <set>

#include "Common/PoolMemory.h"
#include "tests/Net/ProtocolTest.h"

namespace {

constexpr size_t LONGER_THAN_ANY_REPLY = 96;
constexpr int ROUNDS = 6;
constexpr size_t HEAP_ALLOWANCE = 32 << 20;

class HostileReplyTest : public ProtocolTest {
public:
    /// Rows under the small ids that the replies favour, so that they get past the look-ups.
    HostileReplyTest() {
        for (const int id : {0, 1, 2, 5, 6, 8, 300}) {
            for (const int level : {1, 2}) {
                _BuildInfo& building = buildingRow(id, level);
                building.resType = building.capacity = building.population = 2;
                building.producePerSecond = 5;
                roleRow(id, level).hp = 100;
            }
            itemRow(id);
            cfg.m_seedInfos[id] = {.id = id, .growTime = 9};
            cfg.m_fubenList.push_back({.id = id});
        }
    }

    /// Half of the bodies are pure noise; the others are made of ids that exist and of extreme numbers.
    std::string body(bool noise, size_t size) {
        constexpr int NAME = 0x00616461;  // "ada" and its NUL: the numbers behind it stay in step with the fields
        static constexpr int NUMBERS[] = {0, 1, 1, 1, 1, 2, 2, 5, 6, 8, 300, -1, -3, INT32_MAX, INT32_MIN, NAME, NAME};
        Message message(0);
        while (message.bytes.size() < size) {
            message.add(noise ? static_cast<int>(m_random()) : NUMBERS[m_random() % std::size(NUMBERS)]);
        }
        return message.bytes.substr(0, size);
    }

    void feed(Msg code, const std::string& bytes) {
        Message message(static_cast<int>(code));
        message.bytes = bytes;
        reply(message);
        EXPECT_LE(sent().size(), 3u) << message;
        for (const Event& event : events()) raised.insert(event.id);
    }

    /// What the game does with the model between two replies.
    void use() {
        clock.advance(1);
        data.m_nextUpdateTime = 0;
        data.update(0);
        data.getRoleTreatmentTimeSum();
        data.getUpgradingBuilding();
        data.getNewUUID();
        int tax = 0;
        data.getExpectTax(tax);
        for (const auto& [id, role] : data.m_roles) role->getAttribText();
        engine::Ref::drainPool();
        sent();
    }

    std::set<int> raised;

private:
    std::mt19937 m_random{4};
};

TEST_F(HostileReplyTest, EveryReplyCutAtEveryLengthIsHarmless) {
    testing::internal::CaptureStdout();
    const auto heapInUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const size_t heapBefore = heapInUse();
    for (int round = 0; round < ROUNDS; ++round) {
        // The codes take turns, so that one meets the records that another has made before a third removes them.
        for (size_t length = 0; length <= LONGER_THAN_ANY_REPLY; ++length) {
            for (const auto& [code, handler] : GameNetMessage::replies()) feed(code, body(round % 2, length));
            use();
        }
        for (const auto& [code, handler] : GameNetMessage::replies()) {
            feed(code, body(round % 2, 8181));
            feed(code, std::string(8181, 'x'));  // a string with no end
        }
    }
    testing::internal::GetCapturedStdout();
    EXPECT_LT(heapInUse(), heapBefore + HEAP_ALLOWANCE);
    EXPECT_LT(hx::PoolMemoryGetMemorySize(), 200 * sizeof(NetMsgPackBase));
    EXPECT_THAT(raised, testing::IsSupersetOf({EVT_BUILDING_DATA, EVT_BUILDING_STATE_CHANGED, EVT_ITEM_VALUE,
                                               EVT_ROLE_DATA, EVT_GUEST_COME, EVT_ROLE_EXP_CHANGED}))
        << "these replies never got past their look-ups";
}

}  // namespace
