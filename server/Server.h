#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "server/core/Routes.h"

namespace server {

struct Options {
    std::filesystem::path dataFolder;    ///< Made if it is not there.
    std::filesystem::path assetsFolder;  ///< The baked assets: the tables to play by and the files to offer.
    int port = 0;  ///< Of the web side; 0 for any free one. The game link always takes a free one.

    /// Both are called on the server's threads, one call at a time. Left empty, they are the real thing.
    std::function<Time()> clock;
    std::function<uint32_t()> random;  ///< For the game's draws. Keys never come from it.

    bool throwaway = false;  ///< For tests: password hashes are cheap, and commits do not wait for the disk.
    int latestClientVersion = 2021080101;
    int oldestClientVersion = 2021080101;
    Routes routes = allFeatures();
};

/// What a client needs to log in.
struct Credentials {
    PlayerId playerId = 0;
    std::string account;
    std::string key;
    Time issued = 0;  ///< "dt" on the web.
};

/// Totals over all links since the start. A frame counts as handled only after its answers count as sent, so the link
/// is idle when the client has sent `framesHandled` frames and received `framesSent`.
struct Traffic {
    uint64_t framesHandled = 0;
    uint64_t framesSent = 0;
    int openLinks = 0;
};

/// The same for one open link.
struct LinkTraffic {
    PlayerId player = 0;  ///< 0 until its log-in is accepted.
    uint64_t framesHandled = 0;
    uint64_t framesSent = 0;
};

/// The stand-in for the update, account and game servers, on 127.0.0.1. It serves on threads of its own from
/// construction to destruction, and any thread may call it.
class Server {
public:
    /// Throws, with a line fit to show, when the port, the data folder or the assets cannot be used.
    explicit Server(Options options);
    ~Server();

    /// "http://127.0.0.1:PORT", both the update and the account address.
    std::string url() const;
    int gamePort() const;

    // The rest is for tests and for tools/seed-town. Nothing on the network or the server's command line leads to it.

    /// Registers an account, which has a beginner's town. Throws where the web would refuse.
    Credentials createAccount(const std::string& name, const std::string& password);
    /// A copy of the player as last saved.
    Player player(PlayerId id) const;
    /// Runs `handler` as if the player had asked for it: changes are saved, and replies reach the player's link.
    void act(PlayerId id, const Handler& handler);
    /// Changes the player without telling the client, so best before it logs in.
    void edit(PlayerId id, const std::function<void(Player&)>& change);
    const GameCfg& tables() const;

    /// Offers an asset that is new, or newer than the packaged one. A `compressed` one is a zip for the client to
    /// unpack.
    void publish(const std::string& name, std::string bytes, bool compressed = false);
    /// Cuts every game link without a word, as a failing network would.
    void dropLinks();
    Traffic traffic() const;
    std::vector<LinkTraffic> trafficByLink() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace server
