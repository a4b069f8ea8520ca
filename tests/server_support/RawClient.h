#pragma once

#include "tests/server_support/TestServer.h"

namespace test {

/// The messages that one request brought, in order.
struct Answers {
    std::vector<server::Message> messages;

    std::vector<Msg> codes() const;
    bool has(Msg code) const { return !all<>(code).empty(); }

    /// The leading fields of every message with this code.
    template <class... Fields>
    std::vector<std::tuple<Fields...>> all(Msg code) const {
        std::vector<std::tuple<Fields...>> found;
        for (server::Message message : messages) {
            if (message.code() == code) found.push_back(message.read<Fields...>());
        }
        return found;
    }

    /// Those of the last such message. Throws when there is none.
    template <class... Fields>
    std::tuple<Fields...> last(Msg code) const {
        const auto found = all<Fields...>(code);
        if (found.empty()) throw std::runtime_error(describeMissing(code));
        return found.back();
    }

private:
    std::string describeMissing(Msg code) const;
};

/// A game link with no game behind it, for testing handlers:
///
///     TestServer server;
///     RawClient client(server, server.addAccount([](Player& player) { player.gold = 500; }));
///     const auto [result] = client.ask(Msg::SellItem, 2001, 3).last<int>(Msg::OnSellItemResult);
///     EXPECT_EQ(client.player().gold, 530);
class RawClient {
public:
    /// Only connects.
    explicit RawClient(TestServer& server);
    /// Logs in and starts playing, without the enter-game request and the paged load.
    RawClient(TestServer& server, const server::Credentials& account);
    /// The same with a server in another process, whose game link is on that port; player() is not for it.
    explicit RawClient(int gamePort);
    RawClient(int gamePort, const server::Credentials& account);
    RawClient(const RawClient&) = delete;
    ~RawClient();

    server::PlayerId id() const { return m_id; }
    /// As the server has saved it.
    server::Player player() const { return (*m_server)->player(m_id); }

    /// Sends a request and returns all that has arrived by the time the server is done with it.
    template <class... Fields>
    Answers ask(Msg code, const Fields&... fields) {
        send(server::Message(code, fields...));
        return collect();
    }
    /// What has arrived unasked: from other players, or because time has passed.
    Answers collect();

    void send(const server::Message& message);
    void sendBytes(std::string_view bytes);
    /// Waits for one message. None when the server has closed the link.
    std::optional<server::Message> receive();

private:
    void logIn(const server::Credentials& account);

    TestServer* m_server = nullptr;
    server::PlayerId m_id = 0;
    int m_socket;
    int m_pingsUnanswered = 0;
    std::string m_received;
};

}  // namespace test
