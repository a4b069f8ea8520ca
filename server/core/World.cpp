/*
 * Gives handlers a view of the game in which their own changes hide the saved state. find copies a
 * player into m_copies on first use, and players prefers those copies. Messages and chat lines are
 * only collected here, while chat is read straight from the store and so lacks the lines of this
 * change.
 */
#include "server/core/World.h"

#include "server/core/Game.h"

namespace server {
namespace {

constexpr PlayerId FIRST_PLAYER_ID = 100001;

}  // namespace

World::World(Game& game) : m_game(game), m_now(game.m_options.clock()) {}

const GameCfg& World::tables() const { return m_game.m_tables; }

int World::random(int low, int high) {
    if (high <= low) return low;
    // From 3 to 5 the span is 3, and remainders 0 to 2 give 3 to 5. int64_t keeps the span from
    // overflowing.
    return static_cast<int>(low + m_game.m_options.random() % (int64_t{high} - low + 1));
}

Player* World::find(PlayerId id) {
    if (const auto copy = m_copies.find(id); copy != m_copies.end()) return &copy->second;
    const auto saved = m_game.m_players.find(id);
    // Inserting into a map leaves references to earlier copies good.
    return saved == m_game.m_players.end() ? nullptr : &m_copies.insert(*saved).first->second;
}

std::vector<const Player*> World::players() const {
    std::vector<const Player*> all;
    for (const auto& [id, copy] : m_copies) all.push_back(&copy);
    for (const auto& [id, saved] : m_game.m_players) {
        // This points at the saved player, so it will not show what a later find changes.
        if (!m_copies.contains(id)) all.push_back(&saved);
    }
    std::ranges::sort(all, {}, &Player::id);
    return all;
}

Player& World::addPlayer(const std::string& wanted) {
    const std::vector<const Player*> others = players();
    // The list is sorted and includes copies, so two players added in one change get different
    // ids.
    const PlayerId id = others.empty() ? FIRST_PLAYER_ID : others.back()->id + 1;
    Player& player = m_copies[id] = Player{.id = id, .name = wanted, .created = m_now};
    for (const auto& handler : m_game.m_options.routes.m_newPlayer) handler(*this, player);
    return player;
}

void World::keepChatLine(PlayerId from, PlayerId to, const std::string& name, const std::string& text) {
    const bool toWorld = to == 0;
    // Ordered, so that 7 to 3 and 3 to 7 share the channel (3, 7).
    m_chatLines.push_back({.low = toWorld ? 0 : std::min(from, to),
                           .high = toWorld ? 0 : std::max(from, to),
                           .from = from,
                           .name = name,
                           .text = text});
}

std::vector<KeptLine> World::keptChatLines(PlayerId player, int64_t before) const {
    return m_game.m_store.chatOf(player, before);
}

int64_t World::nextChatLine() const { return m_game.m_store.lastChatLine() + 1; }

bool World::isPlaying(PlayerId id) const { return m_game.sessionOf(id).playing; }

void World::send(PlayerId to, const Message& message) {
    if (isPlaying(to)) m_outbox.push_back({to, message.frame()});
}

void World::broadcast(const Message& message) {
    for (const auto& [id, presence] : m_game.m_online) send(id, message);
}

}  // namespace server
