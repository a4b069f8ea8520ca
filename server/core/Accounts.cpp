/*
 * Registers accounts, verifies passwords and issues the keys that stand in for them afterwards.
 * create(), createAnonymous() and logIn() all end in issueKey(), which returns the plain key and
 * stores only its digest; check() digests an offered key the same way and looks that up. New
 * accounts go through Game::addPlayer(), which saves them together with their player, while keys
 * go straight to the store.
 */
#include "server/core/Accounts.h"

#include <fmt/format.h>
#include <sodium.h>

#include "server/core/Game.h"
#include "server/core/Text.h"

namespace server {
namespace {

constexpr size_t SHORTEST = 6;  // the client asks as much of passwords
constexpr size_t LONGEST_PASSWORD = 256;
// 192 random bits, written as 48 hexadecimal digits.
constexpr size_t KEY_BYTES = 24;
constexpr size_t ANONYMOUS_NAME_BYTES = 10;

// Two digits for each byte, so 10 becomes "0a" and the length is always twice the count.
std::string hex(std::span<const unsigned char> bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string randomHex(size_t count) {
    std::vector<unsigned char> bytes(count);
    randombytes_buf(bytes.data(), bytes.size());
    return hex(bytes);
}

/// A key is too long to guess, so a fast hash protects it.
std::string digestOf(const std::string& key) {
    // Neither key nor salt goes in, so equal keys give equal digests and the store can search by
    // digest.
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr,
                       0);
    return hex(digest);
}

}  // namespace

Accounts::Accounts(Store& store, Game& game, bool cheapHashes)
    : m_store(store), m_game(game), m_cheapHashes(cheapHashes) {
    // A result of 1 means that the library was already started, which is fine; only a negative one
    // is a failure.
    if (sodium_init() < 0) throw std::runtime_error("cannot start libsodium");
}

SignIn Accounts::create(const std::string& typed, const std::string& password) {
    const std::string name(trimBlanks(typed));
    // An account's name is the player's too when it will do for one, so it follows the same rule.
    if (!hasNameLength(name) || !isDrawableName(name)) return {WebCode::BadName};
    // Lengths are in bytes, so a letter outside ASCII counts more than once in UTF-8.
    if (password.size() < SHORTEST || password.size() > LONGEST_PASSWORD) return {WebCode::BadPassword};

    // Held from the look-up until the account is saved; otherwise two threads could both find the
    // same name free. Hashing happens under it too, so registrations queue, but log-ins do not
    // take it.
    const std::lock_guard lock(m_creating);
    if (m_store.findAccount(name)) return {WebCode::NameTaken};
    return {WebCode::Ok, issueKey(name, m_game.addPlayer({name, hashOf(password)}))};
}

Credentials Accounts::createAnonymous() {
    const std::string name = "guest" + randomHex(ANONYMOUS_NAME_BYTES);
    // Leaving the password hash empty marks the account as anonymous: logIn() refuses it, and
    // Game::addPlayer() gives its player no name.
    return issueKey(name, m_game.addPlayer({name}));
}

SignIn Accounts::logIn(const std::string& typed, const std::string& password) {
    // Typed with other capitals or blanks around it, a name still finds its account, and the answer spells it right.
    const std::optional<Account> account = m_store.findAccount(typed);
    // The order matters: the account must exist before its hash is read, and an empty hash is
    // turned away whatever was typed.
    if (!account || account->passwordHash.empty() ||
        crypto_pwhash_str_verify(account->passwordHash.c_str(), password.data(), password.size()) != 0) {
        return {WebCode::WrongLogin};
    }
    return {WebCode::Ok, issueKey(account->name, account->playerId)};
}

std::optional<Credentials> Accounts::check(const std::string& name, const std::string& key) {
    const std::optional<StoredKey> stored = m_store.findKey(name, digestOf(key));
    if (!stored) return std::nullopt;
    // No new key is made: the caller's own comes back with the time it was first issued.
    return Credentials{stored->playerId, name, key, stored->issued};
}

std::string Accounts::hashOf(const std::string& password) const {
    // The resulting string carries its salt and cost, so verification needs no setting, and cheap
    // and costly hashes can stand in the same store.
    const auto passes = m_cheapHashes ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto memory = m_cheapHashes ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), passes, memory) != 0) throw std::bad_alloc();
    return hash;
}

Credentials Accounts::issueKey(const std::string& name, PlayerId playerId) {
    const Credentials credentials{playerId, name, randomHex(KEY_BYTES), m_game.now()};
    m_store.addKey(name, digestOf(credentials.key), credentials.issued);
    return credentials;
}

}  // namespace server
