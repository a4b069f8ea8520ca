#pragma once

#include <functional>

#include "server/core/Request.h"

namespace server {

using Handler = std::function<void(Request&)>;

/// Where the features put their handlers. Those of one kind run in the order they were added.
class Routes {
public:
    /// Several features may listen to one message. They then share one Request, up to the first that refuses.
    void on(Msg code, Handler handler) { m_handlers[code].push_back(std::move(handler)); }

    /// For what happens by itself, such as a guest leaving: runs before each request of a player who is playing (the
    /// client pings every five seconds), as a change of its own. Any amount of time may have passed since the last.
    void onTimePassing(Handler handler) { m_timePassing.push_back(std::move(handler)); }

    /// Gives a new player what a beginner has.
    void onNewPlayer(std::function<void(World&, Player&)> handler) { m_newPlayer.push_back(std::move(handler)); }

    /// Runs each time the server starts.
    void onStart(std::function<void(World&)> handler) { m_start.push_back(std::move(handler)); }

    const std::map<Msg, std::vector<Handler>>& handlers() const { return m_handlers; }

private:
    friend class Game;
    friend class World;

    std::map<Msg, std::vector<Handler>> m_handlers;
    std::vector<Handler> m_timePassing;
    std::vector<std::function<void(World&, Player&)>> m_newPlayer;
    std::vector<std::function<void(World&)>> m_start;
};

/// The routes of every feature: see features/Features.cpp.
Routes allFeatures();

}  // namespace server
