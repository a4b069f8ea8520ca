#pragma once

#include <memory>
#include <mutex>
#include <span>

#include "server/Server.h"
#include "server/core/Store.h"

namespace server {

/// The far end of a game link. Neither call waits or calls back.
class Peer {
public:
    virtual ~Peer() = default;
    /// Any thread may call it.
    virtual void send(std::string frame) = 0;
    /// Stops listening, and closes the link if the client does not do so soon.
    virtual void dismiss() = 0;
};

/// The players, who of them is online, and the running of handlers, one at a time. Any thread may call it.
class Game {
public:
    Game(const Options& options, const GameCfg& tables, Store& store);

    Time now() const;
    Player player(PlayerId id) const;

    /// Makes a new player and saves it together with the account.
    PlayerId addPlayer(Account account);

    /// From now on `peer` is this player's link. An earlier one is told so and dismissed.
    void join(PlayerId id, std::shared_ptr<Peer> peer);
    void leave(PlayerId id, const Peer& peer);

    /// Serves one request. Only BrokenFrame is passed on; any other failure is logged, and answered to the caller as
    /// refused (REQUEST_FAILED_ALERT).
    void handle(PlayerId caller, Message message);
    /// Runs a handler that no message asked for, and passes on what it throws.
    void act(PlayerId caller, const Handler& handler);

private:
    friend class World;
    friend class Request;

    struct Presence {
        std::shared_ptr<Peer> peer;
        Session session;
    };

    Session sessionOf(PlayerId id) const;
    void run(PlayerId caller, Message message, std::span<const Handler> handlers);
    void runLogged(PlayerId caller, Message message, std::span<const Handler> handlers);
    void commit(World& world, const Account* newAccount = nullptr);

    const Options& m_options;
    const GameCfg& m_tables;
    Store& m_store;

    mutable std::mutex m_mutex;
    std::map<PlayerId, Player> m_players;  ///< As last committed.
    std::map<PlayerId, Presence> m_online;
};

}  // namespace server
