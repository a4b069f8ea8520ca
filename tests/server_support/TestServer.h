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

    server::Server* operator->() { return &*m_server; }
    const server::Options& options() const { return m_options; }

    server::Time now() const { return m_now; }
    void skip(server::Time seconds) { m_now += seconds; }

    /// Every draw gives this number, modulo the size of its range: 0 makes each the lowest. None: seeded draws again.
    void fixDraws(std::optional<uint32_t> number) { m_fixedDraw = number ? int64_t{*number} : -1; }

    /// A new account with PASSWORD, whose beginner `prepare` may change.
    server::Credentials addAccount(const std::function<void(server::Player&)>& prepare = {});

    bool isRunning() const { return m_server.has_value(); }
    void stop() { m_server.reset(); }
    /// Stops it if it runs, and starts it on the same data and, as in real use, on other ports.
    void restart() { m_server.emplace(m_options); }

private:
    std::atomic<server::Time> m_now = START;
    std::atomic<int64_t> m_fixedDraw = -1;
    int m_accounts = 0;
    server::Options m_options;
    std::optional<server::Server> m_server;
};

}  // namespace test
