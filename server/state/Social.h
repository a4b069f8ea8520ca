#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/state/Saved.h"

namespace server {

struct Mail {
    std::string from;
    std::array<int, 4> items{};  ///< One of each; 0 is an empty slot.
    SAVED(from, items)
};

struct ChatLine {
    PlayerId from = 0;
    std::string text;
    SAVED(from, text)
};

/// A line of chat as the store keeps it, in a channel: `low` and `high` are 0 for the world, and otherwise the two ends
/// of a conversation, the lower first (-1 stands for the contact channel).
struct KeptLine {
    int64_t id = 0;  ///< In the order written, over all channels.
    PlayerId low = 0;
    PlayerId high = 0;
    PlayerId from = 0;
    std::string name;  ///< The sender's name at the time, for the world.
    std::string text;
};

struct Social {
    std::set<PlayerId> friends;
    std::set<PlayerId> requests;   ///< Who is waiting for this player's answer.
    std::vector<ChatLine> missed;  ///< What friends wrote while the player was away, as older servers kept it.
    std::map<int, Mail> mails;     ///< Unopened, by id.
    int lastMailId = 0;
    std::map<PlayerId, Time> thankedAt;  ///< When a gift to that player last earned hearts.
    std::map<PlayerId, Time> asked;      ///< Whom this player has asked to be friends, and when, until it is answered.
    SAVED(friends, requests, missed, mails, lastMailId, thankedAt, asked)
};

}  // namespace server
