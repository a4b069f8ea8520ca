#pragma once

#include <atomic>
#include <optional>

#include "server/Server.h"

namespace test {

/// The real server in this process, with the baked assets, a data folder of its own, seeded draws and a clock that
/// moves only when told. `->` reaches the server.
class TestServer {
public:
    static constexpr server::Time START = 1'700'000'000;
    static constexpr const char* PASSWORD = "secret-word";

    /// `adjust` may change the options, for instance to add routes.
    explicit TestServer(const std::function<void(server::Options&)>& adjust = {});
    ~TestServer();

    /// While a call through `->` lasts, to the end of the expression that holds it.
    class Call {
    public:
        explicit Call(server::Server* server) : m_server(server) { onServerSide(true); }
        ~Call() { onServerSide(false); }
        Call(const Call&) = delete;
        server::Server* operator->() const { return m_server; }

    private:
        server::Server* m_server;
    };
    Call operator->() { return Call(&*m_server); }
    const server::Options& options() const { return m_options; }

    server::Time now() const { return m_now; }
    void skip(server::Time seconds) { m_now += seconds; }

    /// Every draw gives this number, modulo the size of its range: 0 makes each the lowest. None: seeded draws again.
    void fixDraws(std::optional<uint32_t> number) { m_fixedDraw = number ? int64_t{*number} : -1; }

    /// A new account with PASSWORD, whose beginner `prepare` may change.
    server::Credentials addAccount(const std::function<void(server::Player&)>& prepare = {});

    bool isRunning() const { return m_server.has_value(); }
    void stop() { m_server.reset(); }
    /// Ends it as a kill would: the data folder is left as it stood on the disk, without what a clean stop writes (the
    /// store folds its journal in as it closes). `restart` then reads what survived.
    void kill();
    /// Stops it if it runs, and starts it on the same data and, as in real use, on other ports.
    void restart() {
        onServerSide(true);
        m_server.emplace(m_options);
        onServerSide(false);
    }

    /// Called with true on the thread that starts the server or calls it through `->`, and with false when it is done,
    /// which lets a benchmark tell the server's memory from the game's: what that thread takes meanwhile, and the
    /// threads that it begins, are the server's.
    static inline void (*s_serverSide)(bool entering) = nullptr;

private:
    static void onServerSide(bool entering) {
        if (s_serverSide) s_serverSide(entering);
    }

    std::atomic<server::Time> m_now = START;
    std::atomic<int64_t> m_fixedDraw = -1;
    int m_accounts = 0;
    server::Options m_options;
    std::optional<server::Server> m_server;
};

}  // namespace test
