#pragma once

#include <gmock/gmock.h>

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "Common/EventDispatcher.h"
#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Clock.h"

using i8 = int8_t;
using i16 = int16_t;

/// A message before scrambling. It lays its fields out by itself, so as to be a check on the codec: an int takes four
/// bytes, i16(x) two, i8(x) one, and a text ends in a NUL.
struct Message {
    template <class... Fields>
    explicit Message(int code, const Fields&... fields) : code(code) {
        (add(fields), ...);
    }
    template <std::integral T>
    void add(T value) {
        for (size_t i = 0; i < sizeof value; ++i) bytes += static_cast<char>(static_cast<uint64_t>(value) >> 8 * i);
    }
    void add(const std::string& text) { bytes += text + '\0'; }

    /// The whole frame, as it travels.
    std::string frame() const;
    /// Takes all the whole frames from the front of `stream`.
    static std::vector<Message> cutFrom(std::string& stream);

    bool operator==(const Message&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Message& message);

    int code;
    std::string bytes;  // of the fields
};
using Messages = std::vector<Message>;

struct Event {
    bool operator==(const Event&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Event& event);

    int id;
    int64_t p1 = 0;
    int p2 = 0;
    int p3 = 0;
    int p4 = 0;
};
using Events = std::vector<Event>;

/// A fresh model with empty tables, a clock that stands still at NOW, and a record of every event and log line.
class ModelTest : public testing::Test, private hx::EventListener {
public:
    static constexpr int NOW = 1'700'000'000;

    ModelTest();
    ~ModelTest() override;

    /// Those raised since the last call.
    Events events() { return std::exchange(m_events, {}); }
    /// How many log lines contain `part`.
    int logged(std::string_view part) const;

    // Each adds a row to the tables, for the test to fill in.
    _BuildInfo& buildingRow(int type, int level);
    RoleInfo& roleRow(int def, int level);
    _itemInfo& itemRow(int id);

    engine::ManualClock clock{NOW};
    GameCfg& cfg = *GameCfg::getInstance();
    GameData& data = *GameData::getInstance();
    void* lastSender = nullptr;
    /// Called inside each event.
    std::function<void(const Event&)> onEvent;

private:
    void handleEvent(void* sender, const hx::_Event& event) override;

    Events m_events;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

/// The same with a client that has no socket: requests are read from its send buffer, and replies put into its queue.
///
///     reply(0x4211, 7, i16(40), i16(42), -1);
///     EXPECT_EQ(events(), (Events{{EVT_X, 7}}));
///     EXPECT_EQ(sent(), Messages{Message(0x3c00, i16(0), i16(10))});
class ProtocolTest : public ModelTest {
public:
    ProtocolTest();

    /// The requests since the last call.
    Messages sent();
    /// The same, as they would travel.
    std::string sentBytes();
    /// Lets that much time pass; whether the model's next update then sends the request.
    bool updateSends(const Message& request, int afterSeconds);

    /// Queues a reply, as the receive thread does.
    void receive(const Message& message);
    /// Queues a reply and has it handled.
    void reply(const Message& message);
    template <class... Fields>
    void reply(int code, const Fields&... fields) {
        reply(Message(code, fields...));
    }

    GameNetMessage& net;
};
