#pragma once

#include <map>
#include <vector>

#include "server/core/Message.h"
#include "server/state/Player.h"

class GameCfg;

namespace server {

class Game;

/// One all-or-nothing change to the game. Players are changed as copies and messages are held back; when the handler
/// has returned, the copies are saved, and only then do the messages leave. References stay good until it returns.
class World {
public:
    World(const World&) = delete;

    /// The server's own copy of the tables.
    const GameCfg& tables() const;
    /// It stands still while the handler runs.
    Time now() const { return m_now; }
    /// From `low` to `high`, both included.
    int random(int low, int high);

    /// Any player, online or not, to read or change. Null when there is no such player.
    Player* find(PlayerId id);
    /// Every player in order of id, to search or rank.
    std::vector<const Player*> players() const;
    /// A new player with all that a beginner gets. No account leads to it, so it can serve as a neighbour. The
    /// beginner's name is `wanted` when that will do (features/Profile.cpp).
    Player& addPlayer(const std::string& wanted = "");

    /// Keeps a line of chat to show again after a log-in: `to` 0 is the world, -1 the contact channel, and any other a
    /// conversation of two. Saved with the rest of the change.
    void keepChatLine(PlayerId from, PlayerId to, const std::string& name, const std::string& text);
    /// The kept lines of the world and of the player's conversations that came before `before`, oldest first.
    std::vector<KeptLine> keptChatLines(PlayerId player, int64_t before) const;
    /// Kept lines have lower ids.
    int64_t nextChatLine() const;

    bool isPlaying(PlayerId id) const;
    /// To a player who is playing now; otherwise it is dropped.
    void send(PlayerId to, const Message& message);
    void broadcast(const Message& message);

protected:
    friend class Game;

    struct Outgoing {
        PlayerId to;
        std::string frame;
    };

    explicit World(Game& game);

    Game& m_game;
    Time m_now;
    std::map<PlayerId, Player> m_copies;
    std::vector<Outgoing> m_outbox;
    std::vector<KeptLine> m_chatLines;
    bool m_refused = false;
};

}  // namespace server
