/*
 * Speaks the game's protocol over a blocking loopback socket. A request is followed by a ping, and
 * messages are gathered until no ping is unanswered; send() raises that count and receive() lowers
 * it. Bytes that arrive beyond one message wait in m_received for the next call.
 */
#include "tests/server_support/RawClient.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

using server::Message;

std::vector<Msg> Answers::codes() const {
    std::vector<Msg> codes;
    for (const Message& message : messages) codes.push_back(message.code());
    return codes;
}

std::string Answers::describeMissing(Msg code) const {
    std::string text = fmt::format("no answer {:#x} among:", static_cast<int>(code));
    for (const Msg other : codes()) text += fmt::format(" {:#x}", static_cast<int>(other));
    return text;
}

RawClient::RawClient(TestServer& server) : RawClient(server->gamePort()) { m_server = &server; }

// The delegated constructor has finished by the time logIn() runs, so if that throws, the
// destructor still closes the socket.
RawClient::RawClient(TestServer& server, const server::Credentials& account) : RawClient(server) { logIn(account); }

RawClient::RawClient(int gamePort) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const int yes = 1;
    const timeval patience{.tv_sec = 120};
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(gamePort)), {htonl(INADDR_LOOPBACK)}};
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // No destructor runs when this constructor throws, so the socket is closed by hand.
        close(m_socket);
        throw std::runtime_error("cannot connect");
    }
}

RawClient::RawClient(int gamePort, const server::Credentials& account) : RawClient(gamePort) { logIn(account); }

void RawClient::logIn(const server::Credentials& account) {
    m_id = account.playerId;
    send(Message(Msg::Login, 101, account.account, account.key));
    // No ping was sent, so the first message to arrive has to be the answer, with 100 as its
    // leading field.
    if (receive().value().read<int>() != std::tuple(100)) throw std::runtime_error("the log-in was refused");
    // The answers are dropped here, so that they do not turn up among those of the test's first
    // request.
    ask(Msg::EnterGameSuccess);
}

RawClient::~RawClient() { close(m_socket); }

Answers RawClient::collect() {
    // Requests are served in order, so the answer to a ping of our own marks the end.
    send(Message(Msg::Ping));
    Answers answers;
    while (m_pingsUnanswered > 0) {
        std::optional<Message> message = receive();
        if (!message) throw std::runtime_error("the server closed the link");
        answers.messages.push_back(std::move(*message));
    }
    // Takes off the answer to the last ping. If the test had sent a ping of its own before, the
    // answer to that one stays in the list.
    answers.messages.pop_back();
    return answers;
}

void RawClient::send(const Message& message) {
    if (message.code() == Msg::Ping) ++m_pingsUnanswered;
    sendBytes(message.frame());
}

void RawClient::sendBytes(std::string_view bytes) { ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

std::optional<Message> RawClient::receive() {
    std::optional<Message> message;
    while (!(message = Message::cutFrom(m_received))) {
        char chunk[4096];
        const ssize_t count = recv(m_socket, chunk, sizeof chunk, 0);
        // EAGAIN means that the 120 seconds set in the constructor ran out. An orderly end or
        // another error yields none instead.
        if (count < 0 && errno == EAGAIN) throw std::runtime_error("the server does not answer");
        if (count <= 0) return std::nullopt;
        m_received.append(chunk, count);
    }
    if (message->code() == Msg::OnPing) --m_pingsUnanswered;
    return message;
}

}  // namespace test
