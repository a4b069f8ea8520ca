#pragma once

#include "server/core/World.h"
#include "server/state/Session.h"

namespace server {

/// What a handler works with: one message from a player who has logged in. A handler reads, checks, changes and
/// answers; features/Profile.cpp shows how. One that refuses or throws changes nothing, whatever it had done before.
class Request : public World {
public:
    /// The next fields of the message. A message that is too short closes the link.
    template <class... Fields>
    std::tuple<Fields...> read() {
        return m_message.read<Fields...>();
    }

    Player& player() { return m_player; }
    Session& session() { return m_session; }

    /// Answers leave in the order given. Message says how wide each field goes.
    template <class... Fields>
    void reply(Msg code, const Fields&... fields) {
        reply(Message(code, fields...));
    }
    void reply(const Message& message);

    /// Drops every change and message so far, and answers with this instead. Nothing done afterwards is saved either.
    template <class... Fields>
    void refuse(Msg code, const Fields&... fields) {
        refuse();
        reply(code, fields...);
    }
    /// The same, for a refusal that the client is not told of.
    void refuse();

private:
    friend class Game;

    Request(Game& game, PlayerId caller, Message message);

    Message m_message;
    Player& m_player;
    Session m_session;
};

}  // namespace server
