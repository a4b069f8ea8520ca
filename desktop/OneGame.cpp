#include "desktop/OneGame.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>

#include "Common/LStrings.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Scenes/StartBG.h"
#include "desktop/Host.h"
#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Display.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Layout.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

constexpr int RETRIES = 20;  // the first game listens a moment after it has taken the folder
constexpr auto RETRY_PAUSE = 100ms;

/// The games of one data folder meet at a name of the system's own, not at a file: the file's name may be too long
/// for a socket's, and nothing is left behind when a game is killed.
struct Meeting {
    explicit Meeting(const engine::FolderLock& lock) {
        const std::string name = "brightmere-" + lock.identity();
        address.sun_family = AF_UNIX;
        name.copy(address.sun_path + 1, sizeof address.sun_path - 1);
        size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    }
    const sockaddr* at() const { return reinterpret_cast<const sockaddr*>(&address); }

    sockaddr_un address{};
    socklen_t size = 0;
};

bool askToComeToFront(const engine::FolderLock& lock) {
    const Meeting meeting(lock);
    for (int attempt = 0; attempt < RETRIES; ++attempt) {
        const int link = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (link < 0) return false;
        const bool sent = ::connect(link, meeting.at(), meeting.size) == 0;  // being reached is the whole message
        ::close(link);
        if (sent) return true;
        std::this_thread::sleep_for(RETRY_PAUSE);
    }
    return false;
}

void loadLanguage(const std::string& wanted) {
    const bool chosenBefore = LStrings::hasStoredChoice();
    std::string language = wanted;
    if (language.empty() && !chosenBefore && !localeLanguage().starts_with("zh-")) language = Language::English;
    if (language.empty()) return LStrings::load();
    LStrings::m_curLanguage = language;
    LStrings::load("l_" + language + ".csv");
}

class AlreadyRunningWindow : public engine::Application {
public:
    bool onStart() override {
        engine::stage().setDesignSize({ALREADY_RUNNING_WIDTH, ALREADY_RUNNING_HEIGHT});
        engine::stage().replaceScene(alreadyRunningScene([] { engine::stage().quit(); }));
        return true;
    }
    void onBackground() override {}
    void onForeground() override {}
};

}  // namespace

OneGame::Claim OneGame::claim(const std::string& dataFolder) {
    m_lock = std::make_unique<engine::FolderLock>(dataFolder, LOCK_FILE);
    switch (m_lock->state()) {
        case engine::FolderLock::State::HeldElsewhere:
            if (!askToComeToFront(*m_lock)) engine::log("the game that holds %s does not answer", m_lock->path());
            return Claim::HeldByAnother;
        case engine::FolderLock::State::Failed:
            engine::log("cannot lock %s (%s): a second start on this folder would not be stopped", m_lock->path(),
                        m_lock->error());
            return Claim::Unguarded;
        case engine::FolderLock::State::Held: break;
    }
    const Meeting meeting(*m_lock);
    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0 || ::bind(m_socket, meeting.at(), meeting.size) != 0 || ::listen(m_socket, 4) != 0) {
        engine::log("a second start will not bring this window to the front: %s", std::strerror(errno));
        return Claim::Ours;
    }
    m_listener = std::thread([this] { listen(); });
    return Claim::Ours;
}

OneGame::~OneGame() {
    if (m_listener.joinable()) {
        ::shutdown(m_socket, SHUT_RDWR);  // ends the wait in accept
        m_listener.join();
    }
    if (m_socket >= 0) ::close(m_socket);
}

void OneGame::listen() {
    for (;;) {
        const int peer = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
        if (peer < 0) return;
        // Anyone on the computer may reach the name; only the player's own programs are heard.
        ucred sender{};
        socklen_t size = sizeof sender;
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &sender, &size) == 0 && sender.uid == ::getuid()) {
            engine::log("another start of the game found this one running");
            engine::display().askToComeToFront();
        }
        ::close(peer);
    }
}

void sayAlreadyRunning(const std::string& dataFolder, const std::string& language) {
    engine::log("Brightmere is already running with the data folder %s, and its window has been brought to the front. "
                "This start ends.",
                dataFolder);
    // Not openStorage: the settings are the other game's, and this one must not rewrite them.
    engine::files().setFolders(engine::assetsBesideProgram(), dataFolder);
    engine::files().addSearchPath("ui");
    loadLanguage(language);
    AlreadyRunningWindow window;
    engine::runApplication(window, "Brightmere", ALREADY_RUNNING_WIDTH, ALREADY_RUNNING_HEIGHT);
    SharedDialogs::releaseAll();
    engine::shutDown();
}

engine::Scene* alreadyRunningScene(std::function<void()> onClosed) {
    auto* scene = engine::make<engine::Scene>();
    // The start screen's picture alone: its words would stand small and half hidden round the message.
    StartBG* picture = StartBG::create();
    for (const char* name : {"ui_logo", "text_tips", "text_copyright"}) {
        if (engine::Node* part = picture->m_root ? engine::findNode(picture->m_root, name) : nullptr)
            part->setVisible(false);
    }
    scene->addChild(picture);
    engine::make<MessageDialog>()->show(scene, LStrings::get("S_ALREADY_RUNNING_TITLE"),
                                        LStrings::get("S_ALREADY_RUNNING"),
                                        [onClosed = std::move(onClosed)](int) { onClosed(); });
    return scene;
}

}  // namespace desktop
