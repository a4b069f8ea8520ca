// The connection attempt. It runs on the receive thread and never holds the link's lock while it waits.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "Net/TCPSocket.h"
#include "engine/core/Log.h"

namespace {

constexpr int WAIT_SLICE_MS = 20;  // how soon an attempt notices that it was cancelled

union SocketAddress {
    sockaddr any;
    sockaddr_in v4;
    sockaddr_in6 v6;
};

}  // namespace

void TCPSocket::beginConnecting() {
    const std::lock_guard lock(m_linkMutex);
    m_connecting = true;
    clearBuffers();
}

void TCPSocket::abandonConnecting() {
    const std::lock_guard lock(m_linkMutex);
    m_connecting = false;
    closeSocket();
    clearBuffers();
    if (!connectCancelled()) onDisconnect();
}

bool TCPSocket::Connect(const char* host, int port, int timeoutSeconds, bool) {
    const addrinfo hints{.ai_flags = AI_PASSIVE, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    const int error = getaddrinfo(host, nullptr, &hints, &found);
    {
        const std::lock_guard lock(m_linkMutex);
        m_lastError = error;
    }
    if (error != 0) return false;
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, freeaddrinfo);

    const addrinfo* address = addresses.get();
    while (address && !startConnecting(*address, port)) address = address->ai_next;
    if (!address || !waitUntilConnected(timeoutSeconds)) {
        closeSocket();
        return false;
    }

    // The socket gets no linger option: with one, close() would wait for a peer that does not read.
    const std::lock_guard lock(m_linkMutex);
    m_recvLen = m_recvPos = 0;
    m_connected = true;
    m_connecting = false;
    return true;
}

bool TCPSocket::startConnecting(const addrinfo& address, int port) {
    const bool isIPv6 = address.ai_family == AF_INET6;
    if (!isIPv6 && address.ai_family != AF_INET) return false;
    const int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd == -1) return false;

    SocketAddress peer{};
    std::memcpy(&peer, address.ai_addr, address.ai_addrlen);
    (isIPv6 ? peer.v6.sin6_port : peer.v4.sin_port) = htons(static_cast<uint16_t>(port));
    char text[INET6_ADDRSTRLEN] = "";
    inet_ntop(address.ai_family, isIPv6 ? static_cast<void*>(&peer.v6.sin6_addr) : &peer.v4.sin_addr, text,
              sizeof text);
    engine::log("%s %d", text, port);

    if (connect(fd, &peer.any, address.ai_addrlen) != 0 && errno != EINPROGRESS) {
        close(fd);
        return false;
    }
    const std::lock_guard lock(m_linkMutex);
    m_sockfd = fd;
    m_peerAddress = text;
    m_port = port;
    m_isIPv6 = isIPv6;
    return true;
}

// The time-out is counted in slices of waiting: the game's clock can be replaced, the network's pace cannot.
bool TCPSocket::waitUntilConnected(int timeoutSeconds) const {
    pollfd watched{.fd = m_sockfd, .events = POLLOUT | POLLPRI};
    int64_t msLeft = int64_t{timeoutSeconds} * 1000;
    do {
        const int ready = poll(&watched, 1, WAIT_SLICE_MS);
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0) {
            int error = 0;
            socklen_t size = sizeof error;
            return !(watched.revents & POLLPRI) && getsockopt(watched.fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
                   error == 0;
        }
        msLeft -= WAIT_SLICE_MS;
    } while (msLeft > 0 && !connectCancelled());
    return false;
}
