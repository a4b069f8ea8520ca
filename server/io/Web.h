#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class Accounts;
class AssetShelf;

/// The HTTP side: the update server, the account server and the game server's web host in one.
class Web {
public:
    /// Throws when the port cannot be had; 0 takes a free one.
    Web(int port, int gamePort, const AssetShelf& shelf, Accounts& accounts);
    ~Web();

    std::string url() const { return "http://" + m_host; }

private:
    void listen(int port);
    void serveUpdates(int gamePort, const AssetShelf& shelf);
    void serveAccounts(Accounts& accounts);

    std::unique_ptr<httplib::Server> m_http;
    std::string m_host;  ///< With the port.
    std::thread m_thread;
};

}  // namespace server
