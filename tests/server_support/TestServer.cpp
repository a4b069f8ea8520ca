#include "tests/server_support/TestServer.h"

#include <random>

#include "engine/io/Files.h"

namespace test {

namespace fs = std::filesystem;

TestServer::TestServer(const std::function<void(server::Options&)>& adjust) {
    std::string folder = fs::temp_directory_path() / "brightmere-server-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make " + folder);

    m_options.dataFolder = folder;
    m_options.assetsFolder = engine::assetsBesideProgram();
    m_options.clock = [this] { return now(); };
    m_options.random = [this, seeded = std::mt19937(1)]() mutable {
        const int64_t fixed = m_fixedDraw;
        return static_cast<uint32_t>(fixed < 0 ? seeded() : fixed);
    };
    m_options.throwaway = true;
    if (adjust) adjust(m_options);
    restart();
}

TestServer::~TestServer() {
    stop();
    fs::remove_all(m_options.dataFolder);
}

void TestServer::kill() {
    if (!m_server) return;
    // Handlers run one at a time and commit before they answer, so between calls the files hold every change. They
    // are copied as they are, and put back over whatever the stop leaves.
    const fs::path image = m_options.dataFolder.string() + "-killed";
    fs::remove_all(image);
    fs::copy(m_options.dataFolder, image, fs::copy_options::recursive);
    stop();
    fs::remove_all(m_options.dataFolder);
    fs::rename(image, m_options.dataFolder);
}

server::Credentials TestServer::addAccount(const std::function<void(server::Player&)>& prepare) {
    const server::Credentials account = m_server->createAccount("player" + std::to_string(++m_accounts), PASSWORD);
    if (prepare) m_server->edit(account.playerId, prepare);
    return account;
}

}  // namespace test
