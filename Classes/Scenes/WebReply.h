#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Common/GameCfg.h"
#include "engine/io/Http.h"

namespace engine {
class Node;
}

// The web side of the update, account and game servers.

// Codes for the network-error scene, beside those of the game link.
inline constexpr int NET_ERROR_ACCOUNT_REPLY = -1001;
inline constexpr int NET_ERROR_SERVER_LIST = -1005;
inline constexpr int NET_ERROR_SERVER_MISSING = -1006;

/// This client version's folder on the update server, without a final '/'.
std::string updateFolderUrl();

/// A request whose answer is dropped when `owner` has left the running scene by then.
void requestFor(engine::Node* owner, const std::string& url, engine::Http::Callback callback);

/// The usable servers of "serverlist.txt", in order; nothing when the text is no such list.
std::optional<std::vector<GameServerInfo>> parseServerList(const std::string& text);

/// An answer about an account: a JSON object with an integer "code".
class WebReply {
public:
    static constexpr int OK = 1;
    static constexpr int BAD_STATUS = -201;
    static constexpr int MALFORMED = -203;

    explicit WebReply(const engine::HttpResponse& response);

    /// The server's code, or one of the two above.
    int code() const { return m_code; }
    /// Null when the member is missing or of another type.
    const std::string* text(const std::string& name) const { return member<std::string>(name); }
    const int* number(const std::string& name) const { return member<int>(name); }

private:
    template <class T>
    const T* member(const std::string& name) const {
        const auto found = m_members.find(name);
        return found == m_members.end() ? nullptr : std::get_if<T>(&found->second);
    }

    int m_code = MALFORMED;
    std::map<std::string, std::variant<int, std::string>> m_members;
};
