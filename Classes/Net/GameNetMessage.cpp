// The client's core: its life, the receive thread, the queue and the per-frame update.
#include "Net/GameNetMessage.h"

#include <chrono>
#include <new>
#include <thread>

#include "Common/EventDispatcher.h"
#include "Common/PoolMemory.h"
#include "Data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace {

constexpr auto POLL_INTERVAL = std::chrono::milliseconds(2);
constexpr uint32_t PING_INTERVAL_MS = 5000;

// Builds a new frame in a pooled block, so no read position survives from its last use. Whoever
// holds the frame must pass it to giveBack once.
NetMsgPackBase* takeFrame() { return new (hx::PoolMemoryBase<NetMsgPackBase>::memPool.takeBlock()) NetMsgPackBase; }

void giveBack(NetMsgPackBase* frame) { hx::PoolMemoryBase<NetMsgPackBase>::memPool.giveBack(frame); }

/// The report of a lost link has a head of length 0, which no frame from the wire can have.
bool isOwnLossReport(const NetMsgPackBase& frame) { return ProtocolHead::FindHead(frame.getData()) == 0; }

}  // namespace

// Destroying a jthread joins it, which is what makes resetting m_recvThread a wait for the
// thread's end.
struct GameNetMessage::ReceiveThread : std::jthread {
    using std::jthread::jthread;
};

engine::RefPtr<GameNetMessage> GameNetMessage::_instance;

GameNetMessage* GameNetMessage::getInstance() {
    if (!_instance) _instance = engine::make<GameNetMessage>();
    return _instance;
}

void GameNetMessage::freeInstance() {
    if (!_instance) return;
    // Closes the link at once, because another reference, such as the one update holds, may keep
    // the object alive for longer.
    _instance->disconnect();
    _instance = nullptr;
}

GameNetMessage::GameNetMessage() = default;

GameNetMessage::~GameNetMessage() {
    // The scheduled callback holds a bare this, so it has to go before the object does. The
    // disconnect that follows joins the receive thread, and only then can the queue be drained
    // with nobody adding to it.
    engine::scheduler().unscheduleAll(this);
    GameNetMessage::disconnect();
    while (NetMsgPackBase* frame = dequeue()) giveBack(frame);
}

bool GameNetMessage::init() {
    engine::scheduler().schedule(this, "GameNetMessage::update", 0, [this](float dt) { update(dt); });
    return true;
}

bool GameNetMessage::Connect(const char* host, int port, int timeoutSeconds, bool flag) {
    // Ends the previous thread before m_stopThread is cleared; otherwise that thread could miss
    // the stop and go on polling.
    disconnect();
    beginConnecting();
    m_stopThread = false;
    m_framesSent = m_framesHandled = 0;
    // The host is copied into the lambda because the thread may outlive the caller's string. True
    // only means that the attempt has begun.
    m_recvThread = std::make_unique<ReceiveThread>(
        [=, this, host = std::string(host)] { _threadFunc(host, port, timeoutSeconds, flag); });
    return true;
}

void GameNetMessage::_threadFunc(const std::string& host, int port, int timeoutSeconds, bool flag) {
    // The qualified name matters: the override would reset m_recvThread from within that very
    // thread. A stop request reaches the attempt through connectCancelled.
    if (!TCPSocket::Connect(host.c_str(), port, timeoutSeconds, flag)) {
        abandonConnecting();
        return;
    }
    while (!m_stopThread && isConnected()) {
        recvFromSock();
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

void GameNetMessage::disconnect() {
    m_stopThread = true;
    m_recvThread.reset();  // joins, so the thread never polls a closed descriptor
    TCPSocket::disconnect();

    // A server that ends the session also closes its socket. That must not be reported as a second failure.
    NetMsgPackBase* loss = nullptr;
    // Checked after the join, when the receive thread can add no more. Only the newest entry can
    // be dropped: a queue of A, B, loss becomes A, B, and both still reach update.
    if (const std::lock_guard lock(m_queueMutex); !m_queue.empty() && isOwnLossReport(*m_queue.back())) {
        loss = m_queue.back();
        m_queue.pop_back();
    }
    if (loss) giveBack(loss);
}

int GameNetMessage::getMessageLen() {
    return m_recvLen < BYTES_TO_TELL_LENGTH ? 0 : static_cast<int>(ProtocolHead::FindHead(m_recvBuf + m_recvPos));
}

// Runs on the receive thread, so it only decodes and queues. A frame that fails to decode goes
// straight back to the pool.
void GameNetMessage::onMessage(char* bytes, int) {
    NetMsgPackBase* frame = takeFrame();
    if (frame->decodeFromBuf(bytes)) {
        enqueue(frame);
    } else {
        giveBack(frame);
    }
}

// Queues the loss like any other message, so frames that arrived earlier are handled first. The
// read position is set just past the head, where the message code lies.
void GameNetMessage::onDisconnect() {
    NetMsgPackBase* frame = takeFrame();
    ProtocolHead::MakeHead(frame->getData(), 0);
    frame->writeFields(MSG_CONNECTION_LOST);
    frame->m_readPos = NetMsgPackBase::HEAD_LEN;
    enqueue(frame);
}

void GameNetMessage::enqueue(NetMsgPackBase* frame) {
    const std::lock_guard lock(m_queueMutex);
    m_queue.push_back(frame);
}

// Ownership passes to the caller. The lock ends with the return, so handlers run without it and
// the receive thread can keep queueing.
NetMsgPackBase* GameNetMessage::dequeue() {
    const std::lock_guard lock(m_queueMutex);
    if (m_queue.empty()) return nullptr;
    NetMsgPackBase* frame = m_queue.front();
    m_queue.pop_front();
    return frame;
}

void GameNetMessage::update(float) {
    const engine::RefPtr<GameNetMessage> alive(this);  // a listener may free the client
    while (NetMsgPackBase* frame = dequeue()) {
        // Counted before the handler runs, so a handler that calls Connect leaves the new count at
        // zero. The loss report never came from the server and is left out.
        if (!isOwnLossReport(*frame)) ++m_framesHandled;
        onMessage(frame);
        giveBack(frame);
    }
    // With the last ping at 20000, the next is due from tick 25001. Flush comes last so that this
    // ping and the requests made by handlers leave in the same frame.
    if (m_inGame && static_cast<uint32_t>(GameData::getTickCount()) > m_lastPingSent + PING_INTERVAL_MS) reqPing();
    Flush();
}

void GameNetMessage::sendFrame(Msg code, const NetMsgPackBase& frame) {
    if (frame.overflowed()) {
        engine::log("request %x is too long for a frame and was not sent", static_cast<int>(code));
    } else if (SendMsg(frame.getData(), frame.getDataLen())) {
        ++m_framesSent;
    }
}

void GameNetMessage::announce(int eventId, int64_t p1, int p2, int p3, int p4) {
    hx::raise(this, eventId, p1, p2, p3, p4);
}

// One pager serves all the lists, so they must load one after another, and each has to start with
// this restart.
void GameNetMessage::loadFirstPage(PageRequest request) {
    m_loadPager.restart();
    (this->*request)(0, m_loadPager.pageSize());
}

bool GameNetMessage::loadNextPage(PageRequest request, int16_t records) {
    if (records < 1) return false;
    m_loadPager.add(records);
    (this->*request)(m_loadPager.received(), m_loadPager.pageSize());
    return true;
}
