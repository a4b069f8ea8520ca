/*
 * Carries frames between TCP clients and the game. One thread runs the hub's io context, where
 * links are accepted, read, written and closed, so their buffers and the set of links need no
 * lock. Received bytes are cut into messages: the first must be a log-in, and once one is accepted
 * the rest go to the game. Calls from other threads reach that state by posting to the io context,
 * while the atomic counters can be read directly.
 */
#include "server/io/GameLinks.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <future>

#include "engine/core/Log.h"
#include "server/core/Accounts.h"
#include "server/core/Game.h"

namespace server {
namespace {

using asio::ip::tcp;

constexpr int LOGIN_ACCEPTED = 100;
constexpr int LOGIN_WRONG_KEY = 2;
constexpr size_t MOST_UNSENT = 1 << 20;  // bytes, before a peer that never reads is dropped
/// Closing at once would add "connection lost" to the reason that the client was just given.
constexpr std::chrono::seconds TIME_TO_HANG_UP{10};

}  // namespace

// Members are built in this order and destroyed in reverse: the acceptor needs the io context, and
// port can be read only once the acceptor is bound.
struct GameLinks::Hub {
    const Options& options;
    Accounts& accounts;
    Game& game;

    asio::io_context io{1};
    // Port 0 lets the system choose one.
    tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
    const int port = acceptor.local_endpoint().port();
    // Membership also marks a link as open, which close relies on.
    std::set<std::shared_ptr<Link>> links;
    std::atomic<uint64_t> framesHandled = 0;
    std::atomic<uint64_t> framesSent = 0;
    std::atomic<int> openLinks = 0;
    std::thread thread;

    void accept();
    void closeAll();
};

/// One client. But for `send`, it is used on the hub's thread only.
class GameLinks::Link : public Peer, public std::enable_shared_from_this<Link> {
public:
    Link(Hub& hub, tcp::socket socket) : m_hub(hub), m_socket(std::move(socket)), m_hangUp(hub.io) {}

    // Kept out of the constructor because shared_from_this works only once a shared_ptr owns the
    // link.
    void open() {
        asio::error_code ignored;
        m_socket.set_option(tcp::no_delay(true), ignored);
        m_hub.links.insert(shared_from_this());
        ++m_hub.openLinks;
        readMore();
    }

    // May be reached from a failed read or write, the timer, a full buffer or closeAll. Only the
    // first call finds the link in the set, so the game is left and the counter lowered once.
    void close() {
        // Erasing may drop the last other reference, so this one keeps the link alive to the end
        // of the method.
        const auto self = shared_from_this();
        if (!m_hub.links.erase(self)) return;
        m_hub.game.leave(m_player, *this);
        asio::error_code ignored;
        m_socket.close(ignored);
        // A wait still pending would keep the io context, and so the hub's thread, busy until the
        // time ran out.
        m_hangUp.cancel();
        --m_hub.openLinks;
    }

    // Callable from any thread: only the atomic counters are touched here, and the posted handler
    // does the rest on the hub's thread while its shared_ptr keeps the link alive.
    void send(std::string frame) override {
        ++m_hub.framesSent;
        ++m_framesSent;
        asio::post(m_hub.io, [this, self = shared_from_this(), frame = std::move(frame)] {
            m_unsent += frame;
            // Only bytes still waiting are counted, not those already handed to the socket in
            // m_writing.
            m_unsent.size() > MOST_UNSENT ? close() : writeMore();
        });
    }

    // The link stays open so that what was sent can still go out, but serveFrames drops the
    // requests that arrive. If the client has not closed by then, the timer does.
    void dismiss() override {
        m_dismissed = true;
        m_hangUp.expires_after(TIME_TO_HANG_UP);
        m_hangUp.async_wait([this, self = shared_from_this()](asio::error_code) { close(); });
    }

    LinkTraffic traffic() const { return {m_player, m_framesHandled, m_framesSent}; }

private:
    void readMore() {
        m_socket.async_read_some(asio::buffer(m_chunk),
                                 [this, self = shared_from_this()](asio::error_code error, size_t count) {
                                     // The link may have been closed after the read finished but
                                     // before this handler ran.
                                     if (error || !m_socket.is_open()) return close();
                                     m_received.append(m_chunk.data(), count);
                                     serveFrames() ? readMore() : close();
                                 });
    }

    // Runs one write at a time, since overlapping ones could mix their bytes. The buffer being
    // written must not change until the write is done, so new frames gather in m_unsent and go out
    // together in the next write.
    void writeMore() {
        if (!m_writing.empty() || m_unsent.empty()) return;
        m_writing.swap(m_unsent);
        asio::async_write(m_socket, asio::buffer(m_writing),
                          [this, self = shared_from_this()](asio::error_code error, size_t) {
                              m_writing.clear();
                              error ? close() : writeMore();
                          });
    }

    // Serves every message that can be cut from the bytes so far; what remains waits for the next
    // read. An exception, from the framing or from handling a message, becomes false, and readMore
    // then closes this link alone.
    bool serveFrames() {
        try {
            while (std::optional<Message> message = Message::cutFrom(m_received)) {
                if (!m_dismissed) m_player ? m_hub.game.handle(m_player, std::move(*message)) : logIn(*message);
                ++m_hub.framesHandled;
                ++m_framesHandled;
            }
            return true;
        } catch (const std::exception& error) {
            engine::log("server: closing a link: %s", error.what());
            return false;
        }
    }

    // With a wrong key m_player stays 0 and the link stays open, so the next message must be a
    // log-in again.
    void logIn(Message& message) {
        if (message.code() != Msg::Login) throw BrokenFrame("a request before the log-in");
        const auto [always101, account, key] = message.read<int, std::string, std::string>();

        const std::optional<Credentials> known = m_hub.accounts.check(account, key);
        if (known) {
            m_player = known->playerId;
            m_hub.game.join(m_player, shared_from_this());
        }
        const Options& options = m_hub.options;
        send(Message(Msg::OnMsgAuth, known ? LOGIN_ACCEPTED : LOGIN_WRONG_KEY, options.latestClientVersion,
                     options.oldestClientVersion)
                 .frame());
    }

    Hub& m_hub;
    tcp::socket m_socket;
    asio::steady_timer m_hangUp;
    std::array<char, 8192> m_chunk;
    std::string m_received;
    std::string m_writing;
    std::string m_unsent;
    PlayerId m_player = 0;  ///< 0 until the log-in is accepted.
    bool m_dismissed = false;
    uint64_t m_framesHandled = 0;
    std::atomic<uint64_t> m_framesSent = 0;
};

// Each handler asks for the next client, even after an error. Once the acceptor is closed the
// chain ends, which lets the io context run out of work.
void GameLinks::Hub::accept() {
    acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
        if (!acceptor.is_open()) return;
        if (!error) std::make_shared<Link>(*this, std::move(socket))->open();
        accept();
    });
}

// Takes the first link anew each time because close erases it from the set, which would invalidate
// an iterator.
void GameLinks::Hub::closeAll() {
    while (!links.empty()) (*links.begin())->close();
}

GameLinks::GameLinks(const Options& options, Accounts& accounts, Game& game) : m_hub(new Hub{options, accounts, game}) {
    // Must come before the thread starts: run returns at once when the io context has nothing to
    // wait for.
    m_hub->accept();
    m_hub->thread = std::thread([this] { m_hub->io.run(); });
}

GameLinks::~GameLinks() {
    // With nothing left to wait for, the thread ends by itself.
    asio::post(m_hub->io, [this] {
        m_hub->acceptor.close();
        m_hub->closeAll();
    });
    m_hub->thread.join();
}

int GameLinks::port() const { return m_hub->port; }

// The three counters are read one after another, so they need not belong to the same moment.
Traffic GameLinks::traffic() const { return {m_hub->framesHandled, m_hub->framesSent, m_hub->openLinks}; }

// Copies the figures on the hub's thread and blocks until that is done. Called on that thread
// itself, it would wait forever.
std::vector<LinkTraffic> GameLinks::trafficByLink() const {
    const auto counted = std::make_shared<std::promise<std::vector<LinkTraffic>>>();
    auto result = counted->get_future();
    asio::post(m_hub->io, [this, counted] {
        std::vector<LinkTraffic> all;
        for (const auto& link : m_hub->links) all.push_back(link->traffic());
        counted->set_value(std::move(all));
    });
    return result.get();
}

// Blocks like trafficByLink, so it must not run on the hub's thread either. The acceptor stays
// open, and clients can connect again.
void GameLinks::dropAll() {
    const auto closed = std::make_shared<std::promise<void>>();
    std::future<void> done = closed->get_future();
    asio::post(m_hub->io, [this, closed] {
        m_hub->closeAll();
        closed->set_value();
    });
    done.wait();
}

}  // namespace server
