/*
 * Keeps players, accounts, keys and chat in one SQLite database. The constructor takes the folder
 * lock, opens the database, creates the tables and upgrades them, in that order. loadPlayers then
 * fills m_savedText with the stored JSON of each player, and save writes just the players whose
 * JSON differs from it. One mutex guards the connection and that map in the public calls; the
 * constructor and upgrade run without it, before the object can be shared.
 */
#include "server/core/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <fmt/format.h>

#include <set>

#include "engine/io/FolderLock.h"
#include "server/core/Text.h"
#include "server/state/Json.h"

namespace server {
namespace {

namespace fs = std::filesystem;

// The new key counts too: a ninth pushes out the oldest.
constexpr int KEYS_PER_ACCOUNT = 8;
constexpr const char* LOCK_FILE = "server.lock";
constexpr const char* IN_USE = "another server is using it, and keeps it until it stops";

// The lock is held for good: players are kept in memory, so a second server on this folder would overwrite them.
constexpr const char* SCHEMA = R"(
    PRAGMA locking_mode = EXCLUSIVE;
    PRAGMA journal_mode = WAL;
    CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, state TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS accounts (name TEXT PRIMARY KEY, password_hash TEXT NOT NULL, player INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS keys (
        id INTEGER PRIMARY KEY, account TEXT NOT NULL, digest TEXT NOT NULL UNIQUE, issued INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS chat (
        id INTEGER PRIMARY KEY, low INTEGER NOT NULL, high INTEGER NOT NULL, sender INTEGER NOT NULL,
        name TEXT NOT NULL, text TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS chat_by_channel ON chat (low, high, id);
)";

/// Version 2 gives each account the key of its name (Text.h), unique, so that one name is taken once whatever its case.
/// Of the accounts that an older version let in with the same key, the first keeps it and the others have none: they
/// are found by their exact names only. Version 3 makes the keys again, since they fold the width of letters too.
constexpr int NAME_KEYS = 2;
constexpr int WIDTH_FOLDED_KEYS = 3;

template <class... Values>
void execute(SQLite::Database& db, const char* sql, const Values&... values) {
    SQLite::Statement statement(db, sql);
    SQLite::bind(statement, values...);
    statement.exec();
}

}  // namespace

Store::Store(const fs::path& folder, bool waitForDisk) {
    try {
        // create_directories returns true only when it made the folder, so the permissions of an
        // existing one are left alone.
        if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
        // Taken before the database is opened, and held for good: another server keeps its players in memory and
        // would write over what this one saves. SQLite's own lock is taken only when it first reads.
        m_lock = std::make_unique<engine::FolderLock>(folder.string(), LOCK_FILE);
        if (m_lock->state() == engine::FolderLock::State::HeldElsewhere) throw std::runtime_error(IN_USE);
        if (!m_lock->isHeld()) throw std::runtime_error(m_lock->error());
        m_db = std::make_unique<SQLite::Database>((folder / "server.db").string(),
                                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // With FULL, SQLite waits until a commit has reached the disk. With OFF it leaves that to
        // the system, so a power cut can lose commits or damage the file.
        m_db->exec(waitForDisk ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
        m_db->exec(SCHEMA);
        upgrade();
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("cannot use the data folder {}: {}", folder.string(), error.what()));
    }
}

// Defined here because the header only declares the lock and database types, which unique_ptr must
// know in full to delete. Members go in reverse order, so the database closes before the folder
// lock is let go.
Store::~Store() = default;

// A new database has version 0 and takes both steps; one at version 2 has the column and only gets
// new keys. The version is set in the same transaction, so a failure part way leaves everything as
// it was and the next start tries again.
void Store::upgrade() {
    const int version = m_db->execAndGet("PRAGMA user_version").getInt();
    if (version >= WIDTH_FOLDED_KEYS) return;
    SQLite::Transaction transaction(*m_db);
    if (version < NAME_KEYS) {
        m_db->exec("ALTER TABLE accounts ADD COLUMN name_key TEXT");
        m_db->exec("CREATE UNIQUE INDEX accounts_by_key ON accounts (name_key)");
    }
    // Cleared first, since a new key could clash with an old one that a later row still holds. The
    // unique index allows many NULLs.
    m_db->exec("UPDATE accounts SET name_key = NULL");
    std::set<std::string> given;
    for (SQLite::Statement rows(*m_db, "SELECT rowid, name FROM accounts ORDER BY rowid"); rows.executeStep();) {
        // If rows 1 and 2 give the same key, row 1 gets it, and row 2 fails the insert and stays
        // NULL.
        if (std::string key = nameKey(rows.getColumn(1).getString()); given.insert(key).second) {
            execute(*m_db, "UPDATE accounts SET name_key = ? WHERE rowid = ?", key, rows.getColumn(0).getInt64());
        }
    }
    m_db->exec(fmt::format("PRAGMA user_version = {}", WIDTH_FOLDED_KEYS));
    transaction.commit();
}

std::map<PlayerId, Player> Store::loadPlayers() {
    const std::lock_guard lock(m_mutex);
    std::map<PlayerId, Player> players;
    for (SQLite::Statement rows(*m_db, "SELECT id, state FROM players"); rows.executeStep();) {
        const PlayerId id = rows.getColumn(0).getInt();
        m_savedText[id] = rows.getColumn(1).getString();
        try {
            // One state that cannot be parsed stops the whole load, and the error names the
            // player.
            players[id] = json::fromText<Player>(m_savedText[id]);
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("player {} in {}: {}", id, m_db->getFilename(), error.what()));
        }
    }
    return players;
}

void Store::save(const std::map<PlayerId, Player>& players, const Account* newAccount,
                 const std::vector<KeptLine>& lines) {
    const std::lock_guard lock(m_mutex);
    std::map<PlayerId, std::string> changed;
    for (const auto& [id, player] : players) {
        // A new player has no saved text, so the lookup adds an empty one for its JSON to differ
        // from.
        if (std::string text = json::toText(player); text != m_savedText[id]) changed[id] = std::move(text);
    }
    if (changed.empty() && !newAccount && lines.empty()) return;

    SQLite::Transaction transaction(*m_db);
    for (const auto& [id, text] : changed) execute(*m_db, "INSERT OR REPLACE INTO players VALUES (?, ?)", id, text);
    if (newAccount) {
        // A name or key that is already taken breaks a unique constraint and throws, which undoes
        // the players written above as well.
        execute(*m_db, "INSERT INTO accounts (name, password_hash, player, name_key) VALUES (?, ?, ?, ?)",
                newAccount->name, newAccount->passwordHash, newAccount->playerId, nameKey(newAccount->name));
    }
    for (const KeptLine& line : lines) {
        execute(*m_db, "INSERT INTO chat (low, high, sender, name, text) VALUES (?, ?, ?, ?, ?)", line.low, line.high,
                line.from, line.name, line.text);
        // Skips the newest CHAT_LINES_KEPT lines of this channel and deletes the rest; LIMIT -1
        // means no limit. With 51 lines, the one with the lowest id goes. The newest always stays,
        // so ids keep rising.
        execute(*m_db,
                "DELETE FROM chat WHERE id IN (SELECT id FROM chat WHERE low = ?1 AND high = ?2 ORDER BY id DESC "
                "LIMIT -1 OFFSET ?3)",
                line.low, line.high, CHAT_LINES_KEPT);
    }
    transaction.commit();
    // Only after the commit: had it failed, the old texts would still differ and the next save
    // would write these players again.
    for (auto& [id, text] : changed) m_savedText[id] = std::move(text);
}

std::optional<Account> Store::findAccount(const std::string& name) {
    const std::lock_guard lock(m_mutex);
    // The comparison gives 1 for the exact name and 0 for a match by key, so descending order puts
    // the exact one first. An account whose key is NULL can match by name only.
    SQLite::Statement row(*m_db,
                          "SELECT name, password_hash, player FROM accounts WHERE name = ?1 OR name_key = ?2 "
                          "ORDER BY name = ?1 DESC LIMIT 1");
    SQLite::bind(row, name, nameKey(name));
    if (!row.executeStep()) return std::nullopt;
    return Account{row.getColumn(0).getString(), row.getColumn(1).getString(), row.getColumn(2).getInt()};
}

std::vector<KeptLine> Store::chatOf(PlayerId player, int64_t before) {
    const std::lock_guard lock(m_mutex);
    std::vector<KeptLine> lines;
    // The world is the pair 0, 0. For player 7 the pairs (3, 7) and (7, 9) match as well,
    // whichever of the two sent the line.
    SQLite::Statement rows(*m_db,
                           "SELECT id, low, high, sender, name, text FROM chat WHERE id < ?1 AND "
                           "((low = 0 AND high = 0) OR low = ?2 OR high = ?2) ORDER BY id");
    SQLite::bind(rows, before, player);
    while (rows.executeStep()) {
        lines.push_back({rows.getColumn(0).getInt64(), rows.getColumn(1).getInt(), rows.getColumn(2).getInt(),
                         rows.getColumn(3).getInt(), rows.getColumn(4).getString(), rows.getColumn(5).getString()});
    }
    return lines;
}

int64_t Store::lastChatLine() {
    const std::lock_guard lock(m_mutex);
    // max gives NULL for an empty table, which ifnull turns into 0.
    return m_db->execAndGet("SELECT ifnull(max(id), 0) FROM chat").getInt64();
}

void Store::addKey(const std::string& account, const std::string& digest, Time issued) {
    const std::lock_guard lock(m_mutex);
    // Adding and trimming succeed together. A digest that is already stored throws, and no key is
    // dropped.
    SQLite::Transaction transaction(*m_db);
    execute(*m_db, "INSERT INTO keys (account, digest, issued) VALUES (?, ?, ?)", account, digest, issued);
    execute(*m_db,
            "DELETE FROM keys WHERE id IN (SELECT id FROM keys WHERE account = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
            account, KEYS_PER_ACCOUNT);
    transaction.commit();
}

std::optional<StoredKey> Store::findKey(const std::string& account, const std::string& digest) {
    const std::lock_guard lock(m_mutex);
    // The join compares exact names, so `account` must be the name as stored, not another spelling
    // that findAccount would accept.
    SQLite::Statement row(
        *m_db, "SELECT player, issued FROM keys JOIN accounts ON name = account WHERE account = ? AND digest = ?");
    SQLite::bind(row, account, digest);
    if (!row.executeStep()) return std::nullopt;
    return StoredKey{row.getColumn(0).getInt(), row.getColumn(1).getInt64()};
}

}  // namespace server
