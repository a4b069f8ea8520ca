/*
 * Binds a message to its caller, whose copy is made at once so that handlers never touch the saved
 * player.
 */
#include "server/core/Request.h"

#include "server/core/Game.h"

namespace server {

Request::Request(Game& game, PlayerId caller, Message message)
    : World(game),
      m_message(std::move(message)),
      m_player(m_copies[caller] = game.m_players.at(caller)),
      m_session(game.sessionOf(caller)) {}

void Request::reply(const Message& message) { m_outbox.push_back({m_player.id, message.frame()}); }

void Request::refuse() {
    // The copies stay, since m_player refers to one of them.
    m_refused = true;
    m_outbox.clear();
    m_chatLines.clear();
}

}  // namespace server
