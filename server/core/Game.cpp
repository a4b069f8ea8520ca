/*
 * Holds all players in memory and runs handlers on copies of them, one at a time. A World or
 * Request gathers changed players, chat lines and outgoing frames, and commit() saves them, takes
 * them over into m_players and sends the frames, in that order. handle() serves messages from
 * clients and act() serves direct calls; both come down to run(). The public methods take m_mutex,
 * which is not recursive, so a handler must not call them.
 */
#include "server/core/Game.h"

#include <utility>

#include "engine/core/Log.h"

namespace server {

Game::Game(const Options& options, const GameCfg& tables, Store& store)
    : m_options(options), m_tables(tables), m_store(store), m_players(store.loadPlayers()) {
    // All start handlers share one World and so one save; if any throws, none of their changes is
    // kept. No lock is needed while the object is still being constructed.
    World world(*this);
    for (const auto& handler : m_options.routes.m_start) handler(world);
    commit(world);
}

Time Game::now() const {
    // The clock is called under the lock because Options promises one call at a time.
    const std::lock_guard lock(m_mutex);
    return m_options.clock();
}

Player Game::player(PlayerId id) const {
    const std::lock_guard lock(m_mutex);
    return m_players.at(id);
}

PlayerId Game::addPlayer(Account account) {
    const std::lock_guard lock(m_mutex);
    World world(*this);
    // A made-up name is no name of the player's.
    account.playerId = world.addPlayer(account.passwordHash.empty() ? "" : account.name).id;
    // The account needs its player id before this, as both go to the store in the same save.
    commit(world, &account);
    return account.playerId;
}

void Game::join(PlayerId id, std::shared_ptr<Peer> peer) {
    const std::lock_guard lock(m_mutex);
    // For a player who was offline, operator[] makes an empty entry, hence the null test below.
    // The new link starts with a fresh Session, not the earlier one's.
    const Presence earlier = std::exchange(m_online[id], Presence{std::move(peer)});
    if (earlier.peer) {
        earlier.peer->send(Message(Msg::OnSessionClosed, "logged in elsewhere").frame());
        earlier.peer->dismiss();
    }
}

void Game::leave(PlayerId id, const Peer& peer) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_online.find(id);
    // A link replaced by join() may report its end late; comparing peers keeps it from taking its
    // successor offline.
    if (found != m_online.end() && found->second.peer.get() == &peer) m_online.erase(found);
}

void Game::handle(PlayerId caller, Message message) {
    const std::lock_guard lock(m_mutex);
    const Routes& routes = m_options.routes;
    // Looked up anew each time, because the request in between may have changed `playing`. Each
    // time handler has a run of its own, so one that fails does not undo the others.
    const auto passTime = [&] {
        if (!sessionOf(caller).playing) return;
        for (const Handler& handler : routes.m_timePassing) runLogged(caller, Message(Msg{}), {&handler, 1});
    };
    passTime();
    if (const auto found = routes.handlers().find(message.code()); found != routes.handlers().end()) {
        runLogged(caller, std::move(message), found->second);
    } else {
        engine::log("server: no handler for message %#x", static_cast<int>(message.code()));
    }
    // Again, for what the request itself has done: a task's count follows the kill that it counts, not the next
    // request after it. At the same moment it finds nothing else due.
    passTime();
}

void Game::act(PlayerId caller, const Handler& handler) {
    const std::lock_guard lock(m_mutex);
    run(caller, Message(Msg{}), {&handler, 1});
}

// Someone offline gets a default Session, which lets act() work for them too.
Session Game::sessionOf(PlayerId id) const {
    const auto found = m_online.find(id);
    return found == m_online.end() ? Session{} : found->second.session;
}

void Game::run(PlayerId caller, Message message, std::span<const Handler> handlers) {
    Request request(*this, caller, std::move(message));
    for (const Handler& handler : handlers) {
        // Each handler reads the message from its start. They share one Request, so their changes
        // are committed together or not at all, and a refusal skips those that remain.
        request.m_message.rewind();
        if (!request.m_refused) handler(request);
    }
    commit(request);
    // The session is kept only once the commit has succeeded. Without the test for presence,
    // operator[] would enter an offline player with a null peer, which later sends would
    // dereference.
    if (!request.m_refused && m_online.contains(caller)) m_online[caller].session = std::move(request.m_session);
}

void Game::runLogged(PlayerId caller, Message message, std::span<const Handler> handlers) {
    // Taken now, since the message is moved away before the code may be needed for the log.
    const int code = static_cast<int>(message.code());
    try {
        run(caller, std::move(message), handlers);
    } catch (const BrokenFrame&) {
        throw;
    } catch (const std::exception& error) {
        engine::log("server: message %#x of player %d failed: %s", code, caller, error.what());
        // Nothing of it was kept, but the player asked and waits: they are told that it was refused. What time
        // brought by itself (code 0) nobody asked for.
        const auto found = m_online.find(caller);
        if (code != 0 && found != m_online.end()) {
            found->second.peer->send(Message(Msg::OnAlertS, code, std::string(REQUEST_FAILED_ALERT)).frame());
        }
    }
}

void Game::commit(World& world, const Account* newAccount) {
    if (!world.m_refused) {
        // Saving comes first: if it throws, m_players still matches the store and no client hears
        // of changes that were not kept.
        m_store.save(world.m_copies, newAccount, world.m_chatLines);
        for (auto& [id, player] : world.m_copies) m_players[id] = std::move(player);
    }
    // Frames go out even after a refusal, which drops only the changes. Those for players who are
    // offline are discarded.
    for (auto& [to, frame] : world.m_outbox) {
        if (const auto found = m_online.find(to); found != m_online.end()) found->second.peer->send(std::move(frame));
    }
}

}  // namespace server
