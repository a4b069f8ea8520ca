#pragma once

#include <mutex>
#include <optional>

#include "server/Server.h"

namespace server {

class Game;
class Store;

/// The "code" of a web reply. For -n the client shows the text "S_REGFAIL_n" or "S_LOGINFAIL_n".
enum class WebCode {
    Ok = 1,
    WrongLogin = -1,  ///< An unknown name and a wrong password or key look the same.
    BadName = -1,
    BadPassword = -2,
    NameTaken = -4,
};

struct SignIn {
    WebCode code;
    Credentials credentials;  ///< With a fresh key, when the code is Ok.
};

/// Names, passwords and keys. The store sees only hashes of the last two. Any thread may call it.
class Accounts {
public:
    Accounts(Store& store, Game& game, bool cheapHashes);

    /// The name is kept without the blanks around it, and is taken once whatever its case (Text.h).
    SignIn create(const std::string& name, const std::string& password);
    /// An account with a made-up name and no password.
    Credentials createAnonymous();
    SignIn logIn(const std::string& name, const std::string& password);
    std::optional<Credentials> check(const std::string& name, const std::string& key);

private:
    std::string hashOf(const std::string& password) const;
    Credentials issueKey(const std::string& name, PlayerId playerId);

    Store& m_store;
    Game& m_game;
    bool m_cheapHashes;
    std::mutex m_creating;
};

}  // namespace server
