// The client against a peer on a real loopback socket.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/Net/ProtocolTest.h"

namespace {

// What a failed or broken link reports, once; a session that the server ends reports -1004
// instead.
const Event LOST{EVT_NET_ERROR, -1003};

// Such a frame is 10 bytes long, 4 of head, 2 of code and 4 of number, which is what the cuts in
// the tests below go by.
std::string alert(int number) { return Message(0x3044, number).frame(); }

class LinkTest : public ModelTest {
public:
    // The port is left at 0, so the system picks a free one and getsockname() reads it back for
    // connect().
    LinkTest() {
        socklen_t size = sizeof m_address;
        EXPECT_EQ(bind(m_listener, address(), size), 0);
        getsockname(m_listener, address(), &size);
    }

    ~LinkTest() override {
        // The client is a singleton that outlives the test, so its link has to be ended here.
        net.disconnect();
        for (const int fd : {m_listener, m_peer, m_filler}) close(fd);
    }

    // True only means that the attempt has begun: it is also returned where the connection is
    // refused later. The long default keeps the timeout out of tests that are not about it.
    void connect(int timeoutSeconds = 600) {
        ASSERT_TRUE(net.Connect("127.0.0.1", ntohs(m_address.sin_port), timeoutSeconds, false));
    }

    void accept() {
        ASSERT_TRUE(readable(m_listener, 60'000));
        m_peer = ::accept(m_listener, nullptr, nullptr);
        const int on = 1;
        // Without this the system might hold back small pieces and join them, and the tests on
        // split frames need them to leave as they are sent.
        setsockopt(m_peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ASSERT_TRUE(updateUntil([&] { return net.isConnected(); }));
    }

    // Kept apart from the constructor, because a port that is bound but not listening is how a
    // test gets a refused connection.
    void listen() { ::listen(m_listener, 0); }

    void open() {
        listen();
        connect();
        accept();
    }

    /// Fills the listener's queue, after which it leaves connections unanswered.
    void listenWithoutAnswering() {
        listen();
        // With a backlog of 0 one waiting connection fills the queue on Linux. It is never
        // accepted, so the client's own attempt gets no answer.
        m_filler = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(::connect(m_filler, address(), sizeof m_address), 0);
        ASSERT_TRUE(readable(m_listener, 60'000));
    }

    void peerSends(const std::string& bytes) {
        ASSERT_EQ(send(m_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
    }

    // The -1 keeps the destructor from closing the same number again, which might belong to
    // another descriptor by then.
    void peerCloses() { close(std::exchange(m_peer, -1)); }

    Messages peerReceives(size_t count) {
        Messages messages;
        std::string stream;
        EXPECT_TRUE(updateUntil([&] {
            char bytes[4096];
            // With nothing to read recv() gives -1, which counts as no bytes. Whole frames are cut
            // from the stream and a partial one waits there for the next turn.
            stream.append(bytes, std::max<ssize_t>(recv(m_peer, bytes, sizeof bytes, MSG_DONTWAIT), 0));
            std::ranges::move(Message::cutFrom(stream), std::back_inserter(messages));
            return messages.size() >= count;
        }));
        return messages;
    }

    // This does not update the client, so it can wait for something that must happen without the
    // game's help; updateUntil() is the one that also runs the client.
    static bool waitUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool updateUntil(const std::function<bool()>& condition) {
        return waitUntil([&] {
            net.update(0);
            return condition();
        });
    }

    bool isClosed() const { return !net.isConnecting() && !net.isConnected(); }

    /// All that the link has to tell by the time it is closed.
    Events eventsUntilClosed() {
        EXPECT_TRUE(updateUntil([&] { return isClosed(); }));
        // A ping and one more update on the closed link give a second loss the chance to show
        // itself before the events are taken.
        net.reqPing();
        net.update(0);
        return events();
    }

    GameNetMessage& net = *GameNetMessage::getInstance();

private:
    sockaddr* address() { return reinterpret_cast<sockaddr*>(&m_address); }

    static bool readable(int fd, int milliseconds) {
        pollfd watched{.fd = fd, .events = POLLIN};
        return poll(&watched, 1, milliseconds) == 1;
    }

    sockaddr_in m_address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    int m_listener = socket(AF_INET, SOCK_STREAM, 0);
    int m_peer = -1;
    int m_filler = -1;
};

TEST_F(LinkTest, RequestsMadeWhileConnectingLeaveOnceConnected) {
    net.reqGetParam(1);  // dropped: the link is closed
    listen();
    connect();
    net.reqLogin("ada", "key");
    net.reqGetParam(2);
    accept();
    EXPECT_EQ(peerReceives(2), (Messages{Message(0x3000, 101, "ada", "key"), Message(0x4131, 2)}));
    // The request made before connecting is not counted either.
    EXPECT_EQ(net.framesSent(), 2u);
    EXPECT_TRUE(net.Check());
}

TEST_F(LinkTest, SplitAndJoinedFramesArriveWholeAndInOrder) {
    open();
    peerSends(alert(1).substr(0, 4));
    // The log line shows that the client has looked at the bare head on its own, so the rest truly
    // comes as a later piece.
    ASSERT_TRUE(updateUntil([&] { return logged("parse data error") > 0; }));
    // The remaining 6 bytes, a whole frame, and 7 bytes that end within the number of the third.
    peerSends(alert(1).substr(4) + alert(2) + alert(3).substr(0, 7));
    ASSERT_TRUE(updateUntil([&] { return net.framesHandled() == 2; }));
    peerSends(alert(3).substr(7));
    ASSERT_TRUE(updateUntil([&] { return net.framesHandled() == 3; }));
    EXPECT_EQ(events(), (Events{{EVT_SERVER_ALERT, 1}, {EVT_SERVER_ALERT, 2}, {EVT_SERVER_ALERT, 3}}));
}

TEST_F(LinkTest, AStreamLongerThanTheBufferStaysIntactAndOverlongFramesAreSkipped) {
    open();
    std::string stream;
    Events expected;
    for (int i = 0; i < 100; ++i) {
        const int alert = 100 + i;  // past the numbers that name what did not fit, which have an event of their own
        stream += Message(0x3044, i, alert, std::string(i * 37, 'x')).frame();
        expected.push_back({EVT_SERVER_ALERT, i, alert});
        // Both sizes exceed the 8187 bytes a frame may have, and 65528 + 1 + 6 = 65535 is the most
        // that a 16-bit length can state. The frames behind them must still be found.
        if (i % 25 == 10) stream += Message(0x3044, std::string(i < 50 ? 9000 : 65528, 'x')).frame();
    }
    peerSends(stream);
    ASSERT_TRUE(updateUntil([&] { return net.framesHandled() == expected.size(); }));
    EXPECT_EQ(events(), expected);
}

TEST_F(LinkTest, ARefusedConnectionIsOneLossAndItsRequestsAreDropped) {
    // Nobody listens yet, so the attempt fails. The login waiting for it must not leave on the
    // next connection, where the peer would receive it first.
    connect();
    net.reqLogin("ada", "key");
    EXPECT_EQ(eventsUntilClosed(), Events{LOST});

    open();
    net.reqGetParam(2);
    EXPECT_EQ(peerReceives(1), Messages{Message(0x4131, 2)});
}

TEST_F(LinkTest, AHostThatNeverAnswersTimesOut) {
    listenWithoutAnswering();
    connect(1);
    EXPECT_EQ(eventsUntilClosed(), Events{LOST});
}

TEST_F(LinkTest, DisconnectingWhileConnectingEndsTheAttemptSilently) {
    listenWithoutAnswering();
    connect(100'000);
    // The address in the log shows that the attempt is under way; an earlier disconnect() would
    // not test the same thing.
    ASSERT_TRUE(updateUntil([&] { return logged("127.0.0.1") > 0; }));
    EXPECT_TRUE(net.isConnecting());
    net.disconnect();
    net.disconnect();
    EXPECT_EQ(eventsUntilClosed(), Events{});
}

TEST_F(LinkTest, APeerThatClosesInMidFrameIsOneLoss) {
    open();
    peerSends(alert(1) + alert(2).substr(0, 8));
    peerCloses();
    EXPECT_EQ(eventsUntilClosed(), (Events{{EVT_SERVER_ALERT, 1}, LOST}));
}

TEST_F(LinkTest, SendingToAClosedPeerIsOneLossAndNoSignal) {
    open();
    peerCloses();
    // The first write after the peer has closed can still succeed, so the pings go on until the
    // client notices.
    while (!isClosed()) {
        net.reqPing();
        net.Flush();
    }
    EXPECT_EQ(eventsUntilClosed(), Events{LOST});
}

TEST_F(LinkTest, APeerThatNeverReadsIsDroppedWithoutBlocking) {
    open();
    const std::string name(4000, 'x');
    // Up to 100,000 names of 4000 bytes, about 400 MB, are more than the buffers on the way will
    // take. A send that blocked would hang the test here.
    for (int i = 0; i < 100'000 && net.isConnected(); ++i) net.reqChangeName(name);
    EXPECT_EQ(eventsUntilClosed(), Events{LOST});
}

TEST_F(LinkTest, ABadHeadDropsTheLink) {
    open();
    // After a head that makes no sense there is no telling where the next frame starts, so the
    // good alert behind it is not delivered.
    peerSends(alert(1) + "HTTP/1.1 400" + alert(2));
    EXPECT_EQ(eventsUntilClosed(), (Events{{EVT_SERVER_ALERT, 1}, LOST}));
    EXPECT_EQ(logged("parse data error"), 1);
}

TEST_F(LinkTest, ASessionClosedByTheServerIsNotAlsoALoss) {
    open();
    peerSends(Message(0x3f51, "logged in elsewhere").frame());
    peerCloses();
    // Waiting without updates lets the message and the close both arrive before the game handles
    // either; the loss must still not be added to the server's own reason.
    ASSERT_TRUE(waitUntil([&] { return isClosed(); }));
    EXPECT_EQ(eventsUntilClosed(), (Events{{EVT_NET_ERROR, -1004}}));
    EXPECT_EQ(logged("onSessionClosed logged in elsewhere"), 1);
}

}  // namespace
