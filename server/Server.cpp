/*
 * Puts the server together from its parts and passes each public call on to one of them.
 * Construction does all the work: defaults are filled in, the tables loaded, the store opened, and
 * then the game, the game links and the web side start. If a step throws, the parts already built
 * are destroyed again and the exception reaches whoever constructs the Server.
 */
#include "server/Server.h"

#include <random>

#include "Common/GameCfg.h"
#include "engine/io/Files.h"
#include "server/core/Accounts.h"
#include "server/core/Game.h"
#include "server/io/AssetShelf.h"
#include "server/io/GameLinks.h"
#include "server/io/Web.h"

namespace server {
namespace {

Options withDefaults(Options options) {
    // Game calls the clock without testing for an empty function, so the gaps are filled before
    // any part is built.
    if (!options.clock) options.clock = [] { return Time{std::time(nullptr)}; };
    if (!options.random) options.random = std::mt19937(std::random_device()());
    return options;
}

std::unique_ptr<GameCfg> loadTables(const std::filesystem::path& archive) {
    if (!engine::isZipArchive(archive)) throw std::runtime_error("cannot read the tables in " + archive.string());
    auto tables = std::make_unique<GameCfg>();
    tables->loadTables(archive.string());
    return tables;
}

}  // namespace

/// Each part uses only those above it, so the threads at the bottom stop first.
struct Server::Parts {
    // Members are initialised in the order they stand in. Game keeps references to the options,
    // the tables and the store, so these must come before it.
    const Options options;
    AssetShelf shelf{options.assetsFolder};
    const std::unique_ptr<GameCfg> tables = loadTables(options.assetsFolder / "data.dat");
    Store store{options.dataFolder, !options.throwaway};
    Game game{options, *tables, store};
    Accounts accounts{store, game, options.throwaway};
    GameLinks links{options, accounts, game};
    // The game link takes whatever port is free, so `links` must exist before the web side can be
    // given its number.
    Web web{options.port, links.port(), shelf, accounts};
};

Server::Server(Options options) : m_parts(new Parts{withDefaults(std::move(options))}) {}

// Defined here because unique_ptr can only delete Parts where the type is complete.
Server::~Server() = default;

std::string Server::url() const { return m_parts->web.url(); }

int Server::gamePort() const { return m_parts->links.port(); }

Credentials Server::createAccount(const std::string& name, const std::string& password) {
    const SignIn result = m_parts->accounts.create(name, password);
    if (result.code != WebCode::Ok) throw std::runtime_error("cannot register " + name);
    return result.credentials;
}

// An unknown id throws std::out_of_range, from the at() in Game.
Player Server::player(PlayerId id) const { return m_parts->game.player(id); }

void Server::act(PlayerId id, const Handler& handler) { m_parts->game.act(id, handler); }

// The change works on the request's copy, so if it throws, nothing is saved and the exception
// reaches the caller. Capturing by reference is fine, as act() runs the handler before it returns.
void Server::edit(PlayerId id, const std::function<void(Player&)>& change) {
    act(id, [&change](Request& request) { change(request.player()); });
}

const GameCfg& Server::tables() const { return *m_parts->tables; }

void Server::publish(const std::string& name, std::string bytes, bool compressed) {
    m_parts->shelf.publish(name, std::move(bytes), compressed);
}

void Server::dropLinks() { m_parts->links.dropAll(); }

std::vector<LinkTraffic> Server::trafficByLink() const { return m_parts->links.trafficByLink(); }

Traffic Server::traffic() const { return m_parts->links.traffic(); }

}  // namespace server
