// The player's name, and keeping the link alive.

#include <fmt/format.h>

#include "server/core/Routes.h"
#include "server/core/Text.h"

namespace server {
namespace {

constexpr size_t SHORTEST_NAME = 6;
constexpr size_t LONGEST_NAME = 30;

/// For -n the client shows "S_CHANGENAME_RET_n".
enum class Rename : int16_t { Done = 0, Taken = -1, BadLength = -2, BadCharacters = -3, Unchanged = -4 };

/// Whether another player has a name that looks the same, whatever the case and the blanks around it.
bool isTaken(const World& world, const std::string& name, PlayerId asker = 0) {
    const std::string key = nameKey(name);
    return std::ranges::any_of(world.players(),
                               [&](const Player* other) { return other->id != asker && nameKey(other->name) == key; });
}

void nameBeginner(World& world, Player& player) {
    int number = player.id;
    while (isTaken(world, fmt::format("Mayor{}", number))) ++number;
    player.name = fmt::format("Mayor{}", number);
}

void changeName(Request& request) {
    const auto [typed] = request.read<std::string>();
    const std::string name(trimBlanks(typed));
    Player& player = request.player();
    const auto refuse = [&](Rename why) { request.refuse(Msg::OnChangeNameResult, why, player.name); };

    if (name.size() < SHORTEST_NAME || name.size() > LONGEST_NAME) return refuse(Rename::BadLength);
    // The client would take a name that begins with "S_" for a text key.
    if (!isDrawableName(name) || name.starts_with("S_")) return refuse(Rename::BadCharacters);
    if (name == player.name) return refuse(Rename::Unchanged);
    if (isTaken(request, name, player.id)) return refuse(Rename::Taken);

    player.name = name;
    request.reply(Msg::OnChangeNameResult, Rename::Done, name);
}

void ping(Request& request) { request.reply(Msg::OnPing, request.now()); }

void startPlaying(Request& request) {
    Session& session = request.session();
    if (!session.playing) session.chatReplayedBefore = request.nextChatLine();
    session.playing = true;
}

}  // namespace

void addProfileRoutes(Routes& routes) {
    routes.onNewPlayer(nameBeginner);
    routes.on(Msg::ChangeName, changeName);
    routes.on(Msg::Ping, ping);
    routes.on(Msg::EnterGameSuccess, startPlaying);
}

}  // namespace server
