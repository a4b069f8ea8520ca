/*
 * Test fixtures that run the game's model and network client without a server. Requests pile up in
 * the client's send buffer, from where sent() cuts, unscrambles and splits them into messages;
 * replies go the other way, framed by Message and queued until the client's next update. The
 * model's events and log lines land in the fixture for the test to read. The singletons are shared
 * by the whole process, so each fixture sets them up in its constructor and frees them in its
 * destructor.
 */
#include "tests/Net/ProtocolTest.h"

#include <fmt/format.h>

#include "Common/LStrings.h"
#include "Common/NameManage.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"

namespace {

constexpr int HEAD_LEN = 4;
constexpr int CODE_LEN = 2;

/// For ever connecting, so that requests stay in its send buffer.
class UnpluggedClient : public GameNetMessage {
public:
    // Puts the new client in the singleton's place, so that code which asks for the instance gets
    // this one. ModelTest's destructor frees it.
    static GameNetMessage& install() {
        auto* client = new UnpluggedClient;
        _instance = client;
        client->beginConnecting();
        return *client;
    }

    // The length falls to zero as the bytes are copied, so the next call returns just what was
    // written since.
    std::string takeSendBuffer() { return std::string(m_sendBuf, std::exchange(m_sendLen, 0)); }
};

}  // namespace

std::string Message::frame() const {
    // The code goes low byte first: 0x4211 travels as 11 42, before scrambling.
    std::string frame = std::string(HEAD_LEN, '\0') + static_cast<char>(code) + static_cast<char>(code >> 8) + bytes;
    // The length in the head counts the head too: a message with one int makes 4 + 2 + 4 = 10.
    ProtocolHead::MakeHead(frame.data(), static_cast<unsigned short>(frame.size()));
    ProtocolHead::EncodeMessage(frame.data() + HEAD_LEN, frame.size() - HEAD_LEN);
    return frame;
}

Messages Message::cutFrom(std::string& stream) {
    Messages messages;
    while (stream.size() >= HEAD_LEN) {
        const size_t length = ProtocolHead::FindHead(stream.data());
        // Below six bytes there is no room for a code, and a length beyond the stream means a
        // frame cut off. Either way the rest stays in the stream for the caller to notice.
        if (length < HEAD_LEN + CODE_LEN || length > stream.size()) break;
        std::string body = stream.substr(HEAD_LEN, length - HEAD_LEN);
        stream.erase(0, length);
        ProtocolHead::DecodeMessage(body.data(), body.size());
        // Without the casts a byte from 0x80 up could be sign-extended and spoil the code's high
        // bits.
        messages.emplace_back(static_cast<uint8_t>(body[0]) | static_cast<uint8_t>(body[1]) << 8);
        messages.back().bytes = body.substr(CODE_LEN);
    }
    return messages;
}

std::ostream& operator<<(std::ostream& out, const Message& message) {
    out << fmt::format("{:#x}:", message.code);
    for (const uint8_t byte : message.bytes) out << fmt::format(" {:02x}", byte);
    return out;
}

std::ostream& operator<<(std::ostream& out, const Event& event) {
    return out << fmt::format("{}({}, {}, {}, {})", event.id, event.p1, event.p2, event.p3, event.p4);
}

ModelTest::ModelTest() {
    GameData::setServerTime(NOW);
    // Both ends belong to the range. An event outside these ranges, other than the one added
    // below, never reaches events().
    for (const auto& [first, last] : {std::pair{1000, 1199}, {3000, 3399}, {100000, 100099}}) {
        for (int id = first; id <= last; ++id) addEventListener(id);
    }
    addEventListener(EVT_MOVE_VIEW_TO);
    engine::setLogSink([this](std::string_view line) {
        const std::lock_guard lock(m_logMutex);
        m_log.emplace_back(line);
    });
}

// The client goes before the model and the tables go last. The log sink holds a pointer to this
// fixture, so it is removed before the members die, yet late enough to catch lines logged by the
// clean-up.
ModelTest::~ModelTest() {
    GameNetMessage::freeInstance();
    GameData::freeInstance();
    engine::Ref::drainPool();
    NameManage::freeInstance();
    GameCfg::freeInstance();
    LStrings::m_stringMap.clear();
    engine::settings() = {};
    engine::setLogSink({});
}

void ModelTest::handleEvent(void* sender, const hx::_Event& event) {
    const Event record{event.id, event.p1, event.p2, event.p3, event.p4};
    lastSender = sender;
    // Recorded before the callback runs, so events raised inside onEvent come after this one.
    m_events.push_back(record);
    if (onEvent) onEvent(record);
}

int ModelTest::logged(std::string_view part) const {
    const std::lock_guard lock(m_logMutex);
    return static_cast<int>(std::ranges::count_if(m_log, [part](auto& line) { return line.find(part) != line.npos; }));
}

// The key joins both numbers, giving each level its own row. A second call for the same pair
// resets the row.
_BuildInfo& ModelTest::buildingRow(int type, int level) {
    return cfg.m_buildInfos[type * GameCfg::KEYS_PER_ID + level] = {.id = type, .level = level};
}

RoleInfo& ModelTest::roleRow(int def, int level) {
    return cfg.m_roleInfos[def * GameCfg::KEYS_PER_ID + level] = {.id = def, .level = level};
}

_itemInfo& ModelTest::itemRow(int id) { return cfg.m_itemInfos[id] = {.id = id}; }

ProtocolTest::ProtocolTest() : net(UnpluggedClient::install()) {}

// The cast holds because the constructor bound net to an UnpluggedClient.
std::string ProtocolTest::sentBytes() { return static_cast<UnpluggedClient&>(net).takeSendBuffer(); }

Messages ProtocolTest::sent() {
    std::string stream = sentBytes();
    Messages messages = Message::cutFrom(stream);
    EXPECT_EQ(stream, "") << "not a whole frame";
    return messages;
}

bool ProtocolTest::updateSends(const Message& request, int afterSeconds) {
    clock.advance(afterSeconds);
    data.update(0);
    // False as well if the request went out twice. Requests still unread from before the call
    // count too, and the whole buffer is emptied.
    return std::ranges::count(sent(), request) == 1;
}

void ProtocolTest::receive(const Message& message) {
    std::string frame = message.frame();
    net.onMessage(frame.data(), static_cast<int>(frame.size()));
}

// Messages queued earlier by receive() are handled in the same update, ahead of this one.
void ProtocolTest::reply(const Message& message) {
    receive(message);
    net.update(0);
}
