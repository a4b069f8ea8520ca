// The player's name, and keeping the link alive.

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "server/core/Routes.h"
#include "server/core/Text.h"

namespace server {
namespace {

/// For -n the client shows "S_CHANGENAME_RET_n".
enum class Rename : int16_t { Done = 0, Taken = -1, BadLength = -2, BadCharacters = -3, Unchanged = -4 };

/// Whether another player has a name that looks the same, whatever the case, the width and the blanks around it.
bool isTaken(const World& world, const std::string& name, PlayerId asker = 0) {
    const std::string key = nameKey(name);
    return std::ranges::any_of(world.players(),
                               [&](const Player* other) { return other->id != asker && nameKey(other->name) == key; });
}

/// Something before an "@", and after it a dot with something on each side.
bool looksLikeAddress(const std::string& name) {
    const std::string key = nameKey(name);
    const size_t at = key.find('@');
    if (at == std::string::npos || at == 0) return false;
    const size_t dot = key.find('.', at + 2);
    return dot != std::string::npos && dot + 1 < key.size();
}

/// What stands before the "@" of an address, which is the name that its owner goes by; a wide "＠" is one too.
std::string beforeTheAt(const std::string& address) {
    const size_t at = std::min(address.find('@'), address.find("\uff20"));
    return std::string(trimBlanks(address.substr(0, at)));
}

/// Why the player may not be called so, if there is a reason.
std::optional<Rename> refusalOf(const World& world, const std::string& name, const Player& player) {
    if (!hasNameLength(name)) return Rename::BadLength;
    // The client would take a name that begins with "S_" for a text key.
    if (!isDrawableName(name) || name.starts_with("S_")) return Rename::BadCharacters;
    if (name == player.name) return Rename::Unchanged;
    if (isTaken(world, name, player.id)) return Rename::Taken;
    return std::nullopt;
}

/// A beginner is called as the account is, or for an address as what stands before its "@", so as not to show the
/// address to everyone. When that name would not do for a player or another has it, by a number; the client tells the
/// player so on entering the town.
void nameBeginner(World& world, Player& player) {
    const std::string accountName = std::exchange(player.name, "");
    const std::string wanted = looksLikeAddress(accountName) ? beforeTheAt(accountName) : accountName;
    if (!wanted.empty() && !refusalOf(world, wanted, player)) {
        player.name = wanted;
        return;
    }
    int number = player.id;
    while (isTaken(world, fmt::format("Mayor{}", number))) ++number;
    player.name = fmt::format("Mayor{}", number);
}

void changeName(Request& request) {
    const auto [typed] = request.read<std::string>();
    const std::string name(trimBlanks(typed));
    Player& player = request.player();
    if (const std::optional<Rename> why = refusalOf(request, name, player)) {
        return request.refuse(Msg::OnChangeNameResult, *why, player.name);
    }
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
