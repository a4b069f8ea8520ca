// seed-town: puts a veteran's account into a local server's data folder, so that a late game can be played by hand.
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "engine/io/Files.h"
#include "server/Server.h"
#include "server/rules/Goods.h"
#include "server/state/Player.h"
#include "tests/server_support/Prepared.h"

namespace {

/// A town of `level` whose stores stand at `fullness` of their room, with a squad of survivors and two heroes.
void raise(const GameCfg& tables, server::Player& player, int level, double fullness, server::Time now) {
    test::makeVeteran(player);
    player.level = level;
    player.gold = 50'000;
    player.diamonds = 500;
    player.heart = 200;
    player.happiness = 90;
    for (int* store : {&player.wood, &player.stone, &player.steel}) *store = 0;
    for (const int kind : {ResKind::Wood, ResKind::Stone, ResKind::Steel}) {
        const int room = server::roomFor(tables, player, kind);
        (kind == ResKind::Wood ? player.wood : kind == ResKind::Stone ? player.stone : player.steel) =
            static_cast<int>(room * fullness);
    }
    int survivors = 0, heroes = 0;
    for (const auto& [key, row] : tables.m_roleInfos) {
        // The table lists the zombies too, from 100 on.
        if (row.level != 3 || (row.id >= 100 && row.isHero != HeroKind::Hero)) continue;
        const bool hero = row.isHero == HeroKind::Hero;
        if (hero ? heroes++ >= 2 : survivors++ >= 4) continue;
        // Hired survivors are called by a line of the lists of names, which each language shows in its own words.
        // A hero goes by the table's name, as the server names one that is won.
        const std::string name = hero ? row.name : fmt::format("S_NAME_{}", 3 + 7 * survivors);
        test::haveRole(tables, player, row.id, row.level, name, now);
    }
}

}  // namespace

int main(int argc, char** argv) try {
    server::Options options;
    options.assetsFolder = engine::assetsBesideProgram();
    std::string name, password;
    int level = 20;
    double fullness = 0.7;

    CLI::App app("Adds a veteran's account to a local server's data, to play a late game by hand.");
    app.add_option("--data", options.dataFolder, "The server's folder: \"server\" in the game's data folder")
        ->required();
    app.add_option("--name", name, "The account's name")->required();
    app.add_option("--password", password, "The account's password")->required();
    app.add_option("--level", level, "The town's level")->check(CLI::Range(1, 30));
    app.add_option("--fullness", fullness, "How full the stores are, from 0 to 1")->check(CLI::Range(0.0, 1.0));
    app.add_option("--assets", options.assetsFolder, "Folder of the baked assets; the build's by default");
    CLI11_PARSE(app, argc, argv);

    server::Server server(std::move(options));
    const server::Credentials account = server.createAccount(name, password);
    const server::Time now = std::time(nullptr);
    server.edit(account.playerId, [&](server::Player& player) { raise(server.tables(), player, level, fullness, now); });
    fmt::print("{} is a town of level {}\n", account.account, level);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "seed-town: {}\n", error.what());
    return 1;
}
