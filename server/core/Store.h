#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/state/Player.h"

namespace engine {
class FolderLock;
}

namespace SQLite {
class Database;
}

namespace server {

struct Account {
    std::string name;
    std::string passwordHash;  ///< Empty for an account that has keys only.
    PlayerId playerId = 0;
};

/// Enough to take up a conversation again, and few enough to replay at every log-in.
inline constexpr int CHAT_LINES_KEPT = 50;

struct StoredKey {
    PlayerId playerId = 0;
    Time issued = 0;
};

/// The SQLite file. A write is committed when its call returns; a failure throws. Any thread may call it.
class Store {
public:
    Store(const std::filesystem::path& folder, bool waitForDisk);
    ~Store();

    std::map<PlayerId, Player> loadPlayers();
    /// Writes those of the players that changed, the account if there is one, and new lines of chat: all of it or none.
    /// A channel keeps its newest CHAT_LINES_KEPT lines.
    void save(const std::map<PlayerId, Player>& players, const Account* newAccount,
              const std::vector<KeptLine>& lines = {});
    /// The lines before `before` of the world and of the player's conversations, oldest first.
    std::vector<KeptLine> chatOf(PlayerId player, int64_t before);
    /// The id of the newest line, 0 when there is none.
    int64_t lastChatLine();

    /// The account of exactly that name or, when there is none, the one whose name looks the same (Text.h).
    std::optional<Account> findAccount(const std::string& name);
    /// An account keeps its few newest keys, one for each device that logged in.
    void addKey(const std::string& account, const std::string& digest, Time issued);
    std::optional<StoredKey> findKey(const std::string& account, const std::string& digest);

private:
    void upgrade();

    std::mutex m_mutex;
    std::unique_ptr<engine::FolderLock> m_lock;
    std::unique_ptr<SQLite::Database> m_db;
    std::map<PlayerId, std::string> m_savedText;
};

}  // namespace server
