/*
 * Helpers for tests of the way from the start screen into the town. A small web server stands
 * between the game and the test server: it notes each request, gives a prepared answer if there is
 * one for the page, and otherwise passes the request on. EntryTest points the game's update and
 * login addresses at it, so a test can make one page fail, watch the error, and then let the real
 * answers through for the restart.
 */
#include "tests/Scenes/EntryTest.h"

#include <httplib.h>

#include "Common/ServerUrls.h"
#include "Platform/GamePlatform.h"
#include "Scenes/LoginDialog.h"
#include "Scenes/LoginScene.h"
#include "Scenes/RestartScene.h"
#include "Scenes/StartGameScene.h"

namespace {

constexpr std::string_view SCHEME = "http://";

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != text.npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// The mutex guards answers and requests, which the server's threads and the test both use.
struct WebInBetween::Parts {
    httplib::Server http;
    std::thread thread;
    std::string host;
    std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> answers;
    std::vector<std::pair<std::string, std::string>> requests;  // path and target

    std::pair<int, std::string> answerTo(const httplib::Request& request, const std::string& realUrl) {
        // Held while the request is passed on too, so requests are dealt with one at a time.
        const std::lock_guard lock(mutex);
        requests.emplace_back(request.path, request.target);
        // Pages match by the end of the path. If two fit, the first in alphabetical order wins.
        for (const auto& [page, answer] : answers) {
            if (request.path.ends_with(page)) return answer;
        }
        httplib::Client client(realUrl);
        // The target is still encoded as it came; a second encoding would turn %20 into %2520.
        client.set_url_encode(false);
        const httplib::Result real = client.Get(request.target);
        if (!real) return {502, ""};
        // Addresses of the real server inside the body are changed to this one, so that the game's
        // next requests come through here as well.
        return {real->status, replaced(real->body, realUrl.substr(SCHEME.size()), host)};
    }
};

WebInBetween::WebInBetween(test::TestServer& real) : m_parts(std::make_unique<Parts>()) {
    m_parts->http.set_keep_alive_max_count(1);
    m_parts->http.Get(".*", [this, url = real->url()](const httplib::Request& request, httplib::Response& response) {
        const auto [status, body] = m_parts->answerTo(request, url);
        response.status = status;
        response.set_content(body, "application/octet-stream");
    });
    // The system picks a free port. It is bound before the thread starts, so the address is known
    // at once.
    m_parts->host = "127.0.0.1:" + std::to_string(m_parts->http.bind_to_any_port("127.0.0.1"));
    m_parts->thread = std::thread([this] { m_parts->http.listen_after_bind(); });
    while (!m_parts->http.is_running()) std::this_thread::yield();
}

WebInBetween::~WebInBetween() {
    // stop() makes the listening call return, without which the join would wait for ever. Both
    // come before the parts that the thread uses are destroyed.
    m_parts->http.stop();
    m_parts->thread.join();
}

std::string WebInBetween::host() const { return m_parts->host; }

void WebInBetween::answer(const std::string& page, const std::string& body, int status) {
    const std::lock_guard lock(m_parts->mutex);
    // Replaces an earlier answer for the page and holds until passOnAll().
    m_parts->answers[page] = {status, body};
}

void WebInBetween::passOnAll() {
    const std::lock_guard lock(m_parts->mutex);
    m_parts->answers.clear();
}

std::vector<std::string> WebInBetween::requests(const std::string& page) const {
    const std::lock_guard lock(m_parts->mutex);
    std::vector<std::string> targets;
    for (const auto& [path, target] : m_parts->requests) {
        // Compared by path, because the target may end in a query. Requests that got a prepared
        // answer are listed too.
        if (path.ends_with(page)) targets.push_back(target);
    }
    return targets;
}

EntryTest::EntryTest(const std::function<void(server::Options&)>& adjustServer) : GameTest(adjustServer) {
    // The base class has started the server by now, and nothing has been asked for until
    // app.onStart().
    UPDATE_SERVER_URL = AUTH_SERVER_URL = std::string(SCHEME) + web.host();
    GameCfg::freeInstance();  // it is for the update to load the tables
}

void EntryTest::reachStartScreen() {
    app.onStart();
    await<StartGameScene>();
}

void EntryTest::reachAccountDialog() {
    reachStartScreen();
    tap("btn_startgame");
    await<LoginScene>();
    // Throws instead of noting a failure, as the steps that follow would tap on a dialog that is
    // not there.
    if (!topDialog<LoginDialog>()) throw std::runtime_error("the account dialog is not open");
}

void EntryTest::enter(const Target& button, const std::string& typed) {
    tap(button);
    // The box begins with what was typed there last, selected, so a backspace empties it. Its OK hands the text on; an
    // Enter would send the form too.
    type(typed.empty() ? "\b" : typed);
    tap("btn_send");
    settle();
}

void EntryTest::expectErrorAndRestart(int code) {
    await<NetDisconnectScene>();
    EXPECT_TRUE(shows(std::to_string(code))) << code;
    // The prepared failure has to go before the button is tapped, or the restart would run into it
    // again.
    web.passOnAll();
    tap("btn_ok");
    await<StartGameScene>();
}

void EntryTest::expectTownOpens() {
    tap("btn_startgame");
    await<MainScene>();
    EXPECT_EQ(data().m_account, storedAccount().first);
    expectModelMatchesServer();
}

std::pair<std::string, std::string> EntryTest::storedAccount() {
    std::pair<std::string, std::string> stored;
    GamePlatform::getLocalAccount(stored.first, stored.second);
    return stored;
}

// Each title becomes a server of its own, numbered from 1, though all lead to the same game port.
// Titles are not escaped, so they must hold no quotes or backslashes.
std::string EntryTest::serverList(const std::vector<std::string>& titles) {
    std::string list;
    for (size_t i = 0; i < titles.size(); ++i) {
        list += fmt::sprintf(
            R"(%s{"title":"%s","index":"%d","interfacehost":"%s","lines":[{"host":"127.0.0.1","port":"%d"}]})",
            i ? "," : "", titles[i], i + 1, web.host(), server->gamePort());
    }
    return R"({"servers":[)" + list + "]}";
}

bool EntryTest::shows(const std::string& part) {
    // Finds the part anywhere in a text, so 12 would also be found in 3123.
    return std::ranges::any_of(shownTexts(), [&](const std::string& shown) { return shown.find(part) != shown.npos; });
}
