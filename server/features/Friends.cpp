// Finding players, friend requests, the friend list and chat.

#include <algorithm>
#include <map>
#include <utility>

#include "server/core/Routes.h"
#include "server/core/Text.h"
#include "server/rules/Balance.h"
#include "server/rules/Owner.h"

namespace server {
namespace {

constexpr PlayerId WORLD_CHANNEL = 0, CONTACT_CHANNEL = -1;
constexpr size_t LONGEST_LINE = 800;               // bytes: the 200 characters that the client's field takes
constexpr const char* NEIGHBOURS_WAVE = "(^_^)/";  // the server knows nobody's language
constexpr Time NEIGHBOURS_ANSWER = 60;              // seconds before a built-in neighbour says yes, as a player would

enum class Search { Found = 0, Nobody = -1 };
/// Sent: this player's own request, which waits for the other's answer.
enum class Asking { New = 0, Answered = 1, Sent = 2 };
enum class Friendship { Holds = 0, Ended = -1 };

/// The client shows a friend whose kind is 0 as asleep.
Message friendRecord(const World& world, const Player& player) {
    const int kind = player.builtIn || world.isPlaying(player.id);
    return Message(Msg::OnFriendChange, Friendship::Holds, player.id, player.name, kind);
}

Message requestRecord(Asking state, const Player& asker) {
    return Message(Msg::OnFriendRequest, state, asker.id, asker.name);
}

// Finding

void findFriend(Request& request) {
    const Player& player = request.player();
    std::vector<const Player*> strangers = request.players();
    std::erase_if(strangers, [&](const Player* other) {
        return other->id == player.id || player.social.friends.contains(other->id) ||
               player.social.asked.contains(other->id) || other->social.requests.contains(player.id);
    });
    if (strangers.empty()) return request.refuse(Msg::OnFindFriend, Search::Nobody);

    // Whoever is playing now comes first. Among equals, the clock picks.
    const auto isAway = [&](const Player* other) { return !request.isPlaying(other->id); };
    if (!std::ranges::all_of(strangers, isAway)) std::erase_if(strangers, isAway);
    const Player* found = strangers[request.now() % std::ssize(strangers)];
    request.reply(Msg::OnFindFriend, Search::Found, found->id, found->name, found->level);
}

// Friends

void befriend(Request& request, Player& other) {
    Player& player = request.player();
    player.social.friends.insert(other.id);
    other.social.friends.insert(player.id);
    player.social.asked.erase(other.id);
    other.social.asked.erase(player.id);
    request.reply(friendRecord(request, other));
    request.send(other.id, friendRecord(request, player));
}

/// False when that player had not asked.
bool takeRequest(Request& request, const Player& asker) {
    if (request.player().social.requests.erase(asker.id) == 0) return false;
    request.reply(requestRecord(Asking::Answered, asker));
    return true;
}

void waveAt(Request& request, const Player& neighbour) {
    request.reply(Msg::OnPrivateChat, neighbour.id, request.player().id, NEIGHBOURS_WAVE);
    request.keepChatLine(neighbour.id, request.player().id, "", NEIGHBOURS_WAVE);
}

void askToBeFriends(Request& request) {
    const auto [id] = request.read<PlayerId>();
    const Player& player = request.player();
    Player* other = request.find(id);
    if (!other || id == player.id || player.social.friends.contains(id)) return request.refuse();

    if (takeRequest(request, *other)) return befriend(request, *other);  // each has asked the other
    request.player().social.asked.try_emplace(id, request.now());
    request.reply(requestRecord(Asking::Sent, *other));
    if (!other->builtIn && other->social.requests.insert(player.id).second) {
        request.send(id, requestRecord(Asking::New, player));
    }
}

/// A built-in neighbour says yes a minute after it was asked, and waves.
void hearFromNeighbours(Request& request) {
    for (const auto& [id, since] : std::map(request.player().social.asked)) {
        Player* other = request.find(id);
        if (!other || !other->builtIn || request.now() < since + NEIGHBOURS_ANSWER) continue;
        befriend(request, *other);
        waveAt(request, *other);
    }
}

void answerRequest(Request& request) {
    const auto [id, accepted] = request.read<PlayerId, int>();
    Player* asker = request.find(id);
    if (!asker || !takeRequest(request, *asker)) return request.refuse();
    asker->social.asked.erase(request.player().id);
    if (accepted) befriend(request, *asker);
}

void removeFriend(Request& request) {
    const auto [id] = request.read<PlayerId>();
    Player& player = request.player();
    Player* other = request.find(id);
    if (!other || !player.social.friends.contains(id)) return request.refuse();

    player.social.friends.erase(id);
    other->social.friends.erase(player.id);
    request.reply(Msg::OnFriendChange, Friendship::Ended, id, other->name, 0);
    request.send(id, Message(Msg::OnFriendChange, Friendship::Ended, player.id, player.name, 0));
}

/// The kept lines of the world and of the conversations with friends, once a log-in, as they were first sent but for
/// the names of the senders.
void replayChat(Request& request) {
    Session& session = request.session();
    if (session.chatReplayed) return;
    session.chatReplayed = true;
    const Player& player = request.player();
    const int64_t before = session.chatReplayedBefore ? session.chatReplayedBefore : request.nextChatLine();
    // World lines go by the name that the sender has now: one said before a rename is still that player's.
    std::map<PlayerId, const std::string*> names;
    for (const Player* other : request.players()) names[other->id] = &other->name;
    for (const KeptLine& line : request.keptChatLines(player.id, before)) {
        if (line.high == WORLD_CHANNEL) {
            const auto sender = names.find(line.from);
            request.reply(Msg::OnWorldChat, line.from, sender != names.end() ? *sender->second : line.name, line.text);
            continue;
        }
        const PlayerId other = line.low == player.id ? line.high : line.low;
        if (other != CONTACT_CHANNEL && !player.social.friends.contains(other)) continue;
        request.reply(Msg::OnPrivateChat, line.from, line.from == player.id ? other : player.id, line.text);
    }
}

/// Chat comes after the friends, by whose records the client names the lines.
void sendFriendList(Request& request) {
    Social& social = request.player().social;
    for (const Player* other : request.players()) {
        if (social.friends.contains(other->id)) request.reply(friendRecord(request, *other));
        if (social.requests.contains(other->id)) request.reply(requestRecord(Asking::New, *other));
        if (social.asked.contains(other->id)) request.reply(requestRecord(Asking::Sent, *other));
    }
    for (const ChatLine& line : std::exchange(social.missed, {})) {
        request.reply(Msg::OnPrivateChat, line.from, request.player().id, line.text);
    }
    replayChat(request);
}

// Chat. A client shows its own line only when it comes back.

void tellWorld(Request& request, const std::string& text) {
    const Player& player = request.player();
    if (player.level < balance::WORLD_CHAT_LEVEL) return refuseWithAlert(request, Alert::NotOpen);
    request.broadcast(Message(Msg::OnWorldChat, player.id, player.name, text));
    request.keepChatLine(player.id, WORLD_CHANNEL, player.name, text);
}

void tellFriend(Request& request, PlayerId id, const std::string& text) {
    const Player& player = request.player();
    Player* other = request.find(id);
    if (!other || !player.social.friends.contains(id)) return request.refuse();

    const Message line(Msg::OnPrivateChat, player.id, id, text);
    request.reply(line);
    request.keepChatLine(player.id, id, "", text);
    if (other->builtIn) return waveAt(request, *other);
    request.send(id, line);  // or, when the friend is away, with the rest at the next log-in
}

void chat(Request& request) {
    const auto [to, text] = request.read<PlayerId, std::string>();
    if (text.empty() || text.size() > LONGEST_LINE || !isPlainText(text)) return request.refuse();
    if (to == WORLD_CHANNEL) return tellWorld(request, text);
    if (to == CONTACT_CHANNEL) {
        request.keepChatLine(request.player().id, to, "", text);
        return request.reply(Msg::OnPrivateChat, request.player().id, to, text);
    }
    tellFriend(request, to, text);
}

}  // namespace

void addFriendRoutes(Routes& routes) {
    routes.on(Msg::FindFriend, findFriend);
    routes.on(Msg::FriendAdd, askToBeFriends);
    routes.on(Msg::FriendResponse, answerRequest);
    routes.on(Msg::FriendDel, removeFriend);
    routes.on(Msg::FriendList, sendFriendList);
    routes.on(Msg::PrivateChat, chat);
    routes.onTimePassing(hearFromNeighbours);
}

}  // namespace server
