#pragma once

#include <cstdint>
#include <mutex>
#include <string>

struct addrinfo;

/// One non-blocking TCP connection with a send buffer, which the main thread fills and flushes, and a receive buffer,
/// which a receive thread fills and cuts frames from. It knows nothing of messages.
class TCPSocket {
public:
    static constexpr int SEND_BUFFER_SIZE = 8192;
    static constexpr int RECV_BUFFER_SIZE = 65536;

    /// The connection attempt. It waits for the network, so it belongs on the receive thread.
    virtual bool Connect(const char* host, int port, int timeoutSeconds, bool flag);
    virtual void disconnect();
    /// The length of the frame at the read offset; 0 when it cannot be told.
    virtual int getMessageLen() { return 0; }
    /// A whole frame has arrived. Called on the receive thread, with the link locked.
    virtual void onMessage(char* frame, int length) = 0;
    /// The link was dropped, or could not be made. Called on either thread, with the link locked.
    virtual void onDisconnect() = 0;

    /// Puts a frame into the send buffer. A closed link drops it; one that is still connecting keeps it.
    bool SendMsg(const void* data, int len);
    bool Flush();
    /// One receive poll. True when bytes arrived.
    bool recvFromSock();
    /// Drops an open link, with whatever it holds, and reports that through onDisconnect.
    void Destroy();
    void closeSocket();
    /// Whether this thread's last system error is more than "would have to wait".
    bool hasError();
    /// False when the peer has closed the connection or it has failed. Takes no byte from the socket.
    bool Check();

    bool isConnected() const;
    bool isConnecting() const;

protected:
    /// With this many bytes pending, a frame length of 0 can only mean a bad head.
    static constexpr int BYTES_TO_TELL_LENGTH = 5;

    TCPSocket() = default;
    ~TCPSocket() = default;

    /// From here on, frames wait in the send buffer for the connection.
    void beginConnecting();
    /// Ends an attempt that failed, dropping the frames that waited for it.
    void abandonConnecting();
    /// Asked between the short waits of an attempt.
    virtual bool connectCancelled() const { return false; }

    int m_lastError = 0;  // the resolver's code
    int m_sockfd = -1;
    char m_sendBuf[SEND_BUFFER_SIZE] = {};
    int m_sendLen = 0;
    char m_recvBuf[RECV_BUFFER_SIZE] = {};
    int m_recvLen = 0;  // bytes received and not yet cut
    int m_recvPos = 0;  // where they begin
    bool m_connected = false;
    bool m_connecting = false;
    std::string m_peerAddress;
    int m_port = 0;
    int m_isIPv6 = 0;
    /// Guards everything above. It is taken before any other lock.
    mutable std::recursive_mutex m_linkMutex;

private:
    bool startConnecting(const addrinfo& address, int port);
    bool waitUntilConnected(int timeoutSeconds) const;
    void cutFrames();
    void movePendingToFront();
    void clearBuffers();
};
