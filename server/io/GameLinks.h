#pragma once

#include <memory>

#include "server/Server.h"

namespace server {

class Accounts;
class Game;

/// The game server's TCP side: accepts links on a free port, cuts frames, and checks the log-in, on a thread of its
/// own.
class GameLinks {
public:
    GameLinks(const Options& options, Accounts& accounts, Game& game);
    ~GameLinks();

    int port() const;
    Traffic traffic() const;
    std::vector<LinkTraffic> trafficByLink() const;
    /// They are closed when it returns.
    void dropAll();

private:
    class Link;
    struct Hub;
    std::unique_ptr<Hub> m_hub;
};

}  // namespace server
