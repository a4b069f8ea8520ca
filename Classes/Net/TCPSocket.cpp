/*
 * Moves bytes between the socket and the two buffers. SendMsg queues a frame and Flush offers the
 * queue to the system, while recvFromSock appends what arrived and has cutFrames hand each whole
 * frame to onMessage. The methods that lock m_linkMutex call one another, which works because it
 * is recursive. A failed send or receive ends in Destroy, which reports the loss.
 */
#include "Net/TCPSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace {

constexpr int LONGEST_READ = 32768;
constexpr int FURTHEST_READ_OFFSET = 32767;  // beyond it, the pending bytes move to the front

}  // namespace

bool TCPSocket::isConnected() const {
    const std::lock_guard lock(m_linkMutex);
    return m_connected;
}

bool TCPSocket::isConnecting() const {
    const std::lock_guard lock(m_linkMutex);
    return m_connecting;
}

bool TCPSocket::SendMsg(const void* data, int len) {
    const std::lock_guard lock(m_linkMutex);
    if (!data || len <= 0 || (!m_connected && !m_connecting)) return false;
    const auto fits = [&] { return len <= SEND_BUFFER_SIZE - m_sendLen; };
    // Flush also succeeds when it could send nothing, as during connecting, so the room is
    // measured again.
    if (!fits() && (!Flush() || !fits())) {
        Destroy();
        return false;
    }
    std::memcpy(m_sendBuf + m_sendLen, data, len);
    m_sendLen += len;
    return true;
}

bool TCPSocket::Flush() {
    const std::lock_guard lock(m_linkMutex);
    if (!m_connected) return m_connecting;
    if (m_sendLen == 0) return true;
    // MSG_NOSIGNAL turns a write to a broken connection into an error instead of a signal that
    // would end the process.
    const auto sent = static_cast<int>(send(m_sockfd, m_sendBuf, m_sendLen, MSG_NOSIGNAL));
    if (sent > 0) {
        m_sendLen -= sent;
        // The system may take only part: of 1000 bytes with 600 sent, the last 400 move to the
        // front for the next Flush.
        std::memmove(m_sendBuf, m_sendBuf + sent, m_sendLen);
    } else if (hasError()) {
        Destroy();
        return false;
    }
    return true;
}

bool TCPSocket::recvFromSock() {
    const std::lock_guard lock(m_linkMutex);
    if (m_recvLen >= RECV_BUFFER_SIZE || m_sockfd == -1) return false;
    // With no room behind the pending bytes, recv would be asked for 0 bytes and return 0, which
    // reads below as a closed peer.
    if (m_recvPos + m_recvLen == RECV_BUFFER_SIZE) movePendingToFront();

    const int end = m_recvPos + m_recvLen;
    const auto received = recv(m_sockfd, m_recvBuf + end, std::min(LONGEST_READ, RECV_BUFFER_SIZE - end), 0);
    if (received <= 0) {
        if (received == 0 || hasError()) Destroy();
        return false;
    }
    m_recvLen += static_cast<int>(received);
    cutFrames();
    return true;
}

void TCPSocket::cutFrames() {
    const char* complaint = "parse data error";
    int length;
    while ((length = getMessageLen()) > 0 && length <= m_recvLen) {
        onMessage(m_recvBuf + m_recvPos, length);
        m_recvPos += length;
        m_recvLen -= length;
        if (m_recvPos > FURTHEST_READ_OFFSET) movePendingToFront();
        complaint = "parse data error 2";
    }
    // A positive length here belongs to a frame whose rest has yet to arrive.
    if (length > 0 || m_recvLen == 0) return;
    engine::logLine(complaint);
    if (m_recvLen >= BYTES_TO_TELL_LENGTH) Destroy();  // behind a bad head, no frame can ever be found
}

void TCPSocket::movePendingToFront() {
    std::memmove(m_recvBuf, m_recvBuf + m_recvPos, m_recvLen);
    m_recvPos = 0;
}

void TCPSocket::clearBuffers() {
    std::ranges::fill(m_sendBuf, 0);
    std::ranges::fill(m_recvBuf, 0);
    m_sendLen = m_recvLen = m_recvPos = 0;
}

void TCPSocket::Destroy() {
    const std::lock_guard lock(m_linkMutex);
    if (!m_connected) return;
    // Closing first clears m_connected, so a Destroy called from within onDisconnect returns at
    // once and the loss is reported once.
    closeSocket();
    onDisconnect();
    clearBuffers();
}

// Unlike Destroy, this neither calls onDisconnect nor empties the buffers.
void TCPSocket::disconnect() {
    const std::lock_guard lock(m_linkMutex);
    if (m_connected) closeSocket();
}

void TCPSocket::closeSocket() {
    const std::lock_guard lock(m_linkMutex);
    if (m_sockfd == -1) return;
    close(m_sockfd);
    m_connected = false;
    m_sockfd = -1;
}

bool TCPSocket::hasError() {
    // Taken before anything else, since logging may change errno.
    const int error = errno;
    if (error == EAGAIN || error == EINPROGRESS) return false;
    engine::log("TCPSocket::hasError() %d", error);
    return true;
}

bool TCPSocket::Check() {
    const std::lock_guard lock(m_linkMutex);
    if (m_sockfd == -1) return true;
    char byte;
    const auto peeked = recv(m_sockfd, &byte, 1, MSG_PEEK);
    // Unread bytes count as a live link even if the peer has closed behind them; 0 means closed
    // with nothing left to read.
    return peeked > 0 || (peeked < 0 && !hasError());
}
