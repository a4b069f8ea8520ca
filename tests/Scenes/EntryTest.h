#pragma once

#include <memory>

#include "Scenes/SceneManager.h"
#include "tests/play/support/GameTest.h"

/// A web server that passes on the real one's answers, with its own address in them, except where it is told otherwise.
class WebInBetween {
public:
    explicit WebInBetween(test::TestServer& real);
    ~WebInBetween();

    /// "127.0.0.1:PORT"
    std::string host() const;
    /// From now on, for the paths that end in `page`.
    void answer(const std::string& page, const std::string& body, int status = 200);
    void passOnAll();
    /// The paths with their queries, as they were sent, of the requests for `page`.
    std::vector<std::string> requests(const std::string& page) const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

/// The road from the program's start to the town, with the web side in the test's hands.
class EntryTest : public GameTest {
public:
    explicit EntryTest(const std::function<void(server::Options&)>& adjustServer = {});

    /// Starts the program, and plays until the start screen has its server list.
    void reachStartScreen();
    /// Goes on from there, with no account stored.
    void reachAccountDialog();
    /// Types into the input dialog that the button opens, and presses its OK.
    void enter(const Target& button, const std::string& typed);
    /// Closes the network-error scene, which must show that code, and plays through the restart.
    void expectErrorAndRestart(int code);
    /// From the start screen, with an account stored.
    void expectTownOpens();

    template <class T>
    void await() {
        if (!playUntil([] { return runningScene<T>(); })) throw std::runtime_error("the scene did not come");
        settle();
    }
    /// The name and the auth string.
    static std::pair<std::string, std::string> storedAccount();
    /// A list of servers 1, 2 ... with those titles, which all lead to the real one.
    std::string serverList(const std::vector<std::string>& titles);
    bool shows(const std::string& part);

    WebInBetween web{server};
};
