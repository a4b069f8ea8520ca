#pragma once

#include "Common/GameCfg.h"
#include "server/core/Request.h"

namespace server {

/// What came of a request whose own answer the player does not see. The client shows "S_ALERT_n", but for the three
/// that name what did not fit into the stores, whose value is the amount: it gathers those into one line.
enum class Alert {
    StorageFull = 1,  ///< No longer sent: a collection says what waits in the producer (WoodKept)
    NoDiamonds,
    NoGold,
    NoSeeds,
    NoEmptyPlot,
    NoRoom,
    NotOpen,
    AdTooSoon,
    BoxFound,
    Harvested,  ///< No longer sent: the client reports a harvest from its gains
    WoodLeftOut,
    StoneLeftOut,
    SteelLeftOut,
    WoodKept,  ///< With how much waits in the producer that the stores had no room for
    StoneKept,
    SteelKept
};

/// The player whom a rule changes, and the way to tell that player's client. A Request converts to its caller; anyone
/// else is `Owner(world, player)`, and hears of the change only while playing.
class Owner {
public:
    Owner(Request& request) : world(request), player(request.player()), m_request(&request) {}
    Owner(World& world, Player& player) : world(world), player(player) {}

    const GameCfg& tables() const { return world.tables(); }

    void tell(const Message& message) const { m_request ? m_request->reply(message) : world.send(player.id, message); }
    void alert(Alert alert, int value = 0) const { tell(Message(Msg::OnAlert, value, alert)); }
    /// Whether what it is told now reaches the client.
    bool hears() const { return m_request || world.isPlaying(player.id); }

    World& world;
    Player& player;

private:
    Request* m_request = nullptr;
};

inline void refuseWithAlert(Request& request, Alert alert) { request.refuse(Msg::OnAlert, 0, alert); }

/// The result of most answers; refusals are negative.
inline constexpr int DONE = 1;

}  // namespace server
