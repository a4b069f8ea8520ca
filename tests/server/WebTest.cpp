/*
 * Tests the server's web side, from registration, login keys and the server list to the asset
 * updates, and then the server program as a process of its own. The first tests run a TestServer
 * inside the test and read its answers through get() and Reply. The later ones start the program
 * through Program, which learns the address from the first line of output, and playOn() turns a
 * key given by the web into a game connection. Kills and restarts on the same data folder show
 * what had really been stored.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>
#include <sys/wait.h>

#include "engine/io/Files.h"
#include "engine/update/AssetUpdater.h"
#include "server/rules/Orders.h"
#include "tests/server_support/Prepared.h"
#include "tests/server_support/RawClient.h"
#include "tests/support/EngineTest.h"

namespace server {
namespace {

using engine::Manifest;
using test::TestServer;
using testing::HasSubstr;
using testing::Not;

// Leads the update and asset paths. Fetched by itself it answers with a number, "1" at first and
// "2" after one file has been published.
const std::string UPDATE = "/update2021080101";

// Throws only when no answer comes at all; a status such as 404 is returned like any other, so
// callers must check it themselves.
httplib::Response get(const std::string& url, const std::string& path) {
    httplib::Client client(url);
    // Sends the path exactly as written. Otherwise the client could escape it again, and sequences
    // such as %00 or %2e would not reach the server in the form a test chose.
    client.set_url_encode(false);
    client.set_read_timeout(120);
    const httplib::Result result = client.Get(path);
    if (!result) throw std::runtime_error("no answer to " + path);
    return *result;
}

/// A JSON answer. Asking for a member that is missing or of another type throws.
class Reply {
public:
    // A body that is not JSON leaves the document null, so the failure appears as an exception at
    // the first member asked for, not here.
    Reply(const std::string& url, const std::string& path) { m_root.Parse(get(url, path).body.c_str()); }

    int number(const char* pointer) const { return member(pointer, &rapidjson::Value::IsInt).GetInt(); }
    std::string text(const char* pointer) const { return member(pointer, &rapidjson::Value::IsString).GetString(); }
    int code() const { return number("/code"); }

private:
    // Checks the type before handing the value out, because rapidjson's getters only assert it.
    // Passing the check as a member pointer lets number() and text() share the lookup.
    const rapidjson::Value& member(const char* pointer, bool (rapidjson::Value::*hasType)() const) const {
        const rapidjson::Value* value = rapidjson::Pointer(pointer).Get(m_root);
        if (!value || !(value->*hasType)()) throw std::runtime_error(fmt::format("no proper {}", pointer));
        return *value;
    }

    rapidjson::Document m_root;
};

// The name goes into the address as it stands, so the caller must have escaped it already. A key
// passes only together with the name, time of issue and sid it belongs to.
Reply checkKey(const std::string& url, const std::string& name, const std::string& key, Time issued, int sid = 1) {
    return {url, fmt::format("/game/game_check.php?uname={}&authkey={}&dt={}&sid={}", name, key, issued, sid)};
}

TEST(Web, LeadsFromTheServerListThroughRegistrationToTheGameLink) {
    TestServer server;
    const Reply list(server->url(), UPDATE + "/serverlist.txt?t=5");
    EXPECT_EQ(list.text("/servers/0/index"), "1");
    EXPECT_EQ(list.text("/servers/0/lines/0/host"), "127.0.0.1");
    EXPECT_EQ(list.text("/servers/0/lines/0/port"), std::to_string(server->gamePort()));

    // The escapes stand for a quote, a double quote, an ampersand and a space. The answer must
    // hold the decoded name, while the check further down needs the escaped one again.
    const Reply registered(server->url(), "/reg.php?uname=o%27neil%22&pwd=p%26ss%20word");
    ASSERT_EQ(registered.code(), 1);
    EXPECT_EQ(registered.text("/uname"), "o'neil\"");

    const Reply checked = checkKey("http://" + list.text("/servers/0/interfacehost"), "o%27neil%22",
                                   registered.text("/authkey"), registered.number("/dt"));
    ASSERT_EQ(checked.code(), 1);
    test::RawClient client(server, {std::stoi(checked.text("/uid")), checked.text("/uname"), checked.text("/authkey")});
    client.ask(Msg::ChangeName, "Registered");
    EXPECT_EQ(client.player().name, "Registered");
}

TEST(Web, RefusesWhatItShould) {
    TestServer server;
    const Credentials account = server.addAccount();
    // In these rows -1 covers missing or malformed fields and every failed login, -2 a password
    // that is too short and -4 a name already taken, here by the account made above.
    const std::pair<const char*, int> refusals[] = {
        {"/reg.php", -1},
        {"/reg.php?uname=short&pwd=password", -1},
        {"/reg.php?uname=nul%00inside&pwd=password", -1},
        {"/reg.php?uname=newcomer&pwd=short", -2},
        {"/reg.php?uname=player1&pwd=password", -4},
        {"/login.php?uname=player1&pwd=password", -1},
        {"/login.php?uname=player1", -1},
        {"/login.php?uname=newcomer&pwd=short", -1},
        {"/login.php?uname=%27%20OR%201%3D1--&pwd=secret-word", -1},
    };
    for (const auto& [path, code] : refusals) EXPECT_EQ(Reply(server->url(), path).code(), code) << path;

    // Each check spoils one thing, the key, its time or the sid, and leaves the rest correct, so
    // every part is shown to count.
    EXPECT_EQ(checkKey(server->url(), "player1", "wrong", account.issued).code(), -1);
    EXPECT_EQ(checkKey(server->url(), "player1", account.key, account.issued + 1).code(), -1);
    EXPECT_EQ(checkKey(server->url(), "player1", account.key, account.issued, 2).code(), -1);
}

TEST(Web, KeysSurviveARestartAndOnlyTheirHashesAreStored) {
    TestServer server;
    const Credentials first = server.addAccount();
    const auto logIn = [&] {
        return Reply(server->url(), "/login.php?uname=player1&pwd=secret-word").text("/authkey");
    };
    const std::string second = logIn();
    EXPECT_NE(second, first.key);

    // Stopping first means the file is read while the server is not writing to it.
    server.stop();
    const std::string stored = engine::readFile(server.options().dataFolder / "server.db").value();
    EXPECT_THAT(stored, HasSubstr("$argon2id$"));
    EXPECT_THAT(stored, Not(HasSubstr(TestServer::PASSWORD)));
    EXPECT_THAT(stored, Not(HasSubstr(second)));

    server.restart();
    EXPECT_EQ(checkKey(server->url(), "player1", first.key, first.issued).code(), 1);
    // With these seven, nine keys have been issued. The first no longer passes but the second
    // does, so eight are kept.
    for (int i = 0; i < 7; ++i) logIn();
    EXPECT_EQ(checkKey(server->url(), "player1", first.key, first.issued).code(), -1) << "the oldest key makes room";
    // The second key is checked with the first one's time. That works because no time is skipped
    // in this test, so both were issued in the same second.
    EXPECT_EQ(checkKey(server->url(), "player1", second, first.issued).code(), 1);
}

TEST(Web, AnAnonymousAccountHasAKeyButNoPassword) {
    TestServer server;
    // The stray "&" right after the question mark makes an empty parameter, which must not spoil
    // the others.
    const Reply made(server->url(), "/game/auth_android.php?&v=2021080101&sid=1&sv=10&t=5");
    ASSERT_EQ(made.code(), 1);
    EXPECT_NO_THROW(test::RawClient(server, {made.number("/id"), made.text("/userid"), made.text("/authkey")}));
    // An empty password must not match an account that has none.
    EXPECT_EQ(Reply(server->url(), "/login.php?pwd=&uname=" + made.text("/userid")).code(), -1);
}

TEST(Web, OffersThePackagedAssetsUntilANewerOneIsPublished) {
    TestServer server;
    const auto manifest = [&](const char* kind) {
        return Manifest::parse(get(server->url(), fmt::format("{}/update/{}.manifest", UPDATE, kind)).body).value();
    };
    const auto packaged = engine::readFile(server.options().assetsFolder / Manifest::PACKAGED_NAME);
    const std::string version = Manifest::parse(packaged.value()).value().version;

    const Manifest offered = manifest("project");
    EXPECT_EQ(offered.packageUrl, server->url() + UPDATE + "/");
    EXPECT_EQ(manifest("version").version, version);
    EXPECT_EQ(get(server->url(), UPDATE + "?v=2021080101&t=5").body, "1");
    const std::string data = get(server->url(), UPDATE + "/data.dat?t=5").body;
    // Compares the description in the manifest with one made from the bytes served, so the two
    // cannot drift apart unnoticed.
    EXPECT_TRUE(offered.assets.at("data.dat").sameContent(Manifest::Asset::describe(data)));

    // The published file takes the place of the packaged one under the same name: the manifest
    // gives the 5 bytes of "newer", and both the version and the number change.
    server->publish("data.dat", "newer");
    EXPECT_NE(manifest("version").version, version);
    EXPECT_EQ(manifest("project").assets.at("data.dat").size, 5u);
    EXPECT_EQ(get(server->url(), UPDATE).body, "2");
    EXPECT_EQ(get(server->url(), UPDATE + "/data.dat").body, "newer");
}

using Updating = EngineTest;

TEST_F(Updating, AFreshInstallIsUpToDateAndThenGetsOnlyWhatIsPublished) {
    using Code = engine::UpdateEvent::Code;
    TestServer server;
    const std::string local = writable.path() + "project.manifest";
    const std::string folder = server->url() + UPDATE + "/update/";
    // The updater finds the server through this local manifest, so its two addresses must point at
    // the test server.
    engine::writeFile(local, Manifest{"1.7.0", "", folder + "project.manifest", folder + "version.manifest"}.toJson());
    // Gives the last event code of one full run. The listener writes to a local variable, so the
    // lambda must not return before the requests are finished; the updater, too, is held until
    // then.
    const auto update = [&] {
        Code last = Code::Progress;
        const engine::RefPtr updater = engine::make<engine::AssetUpdater>(local, writable.path());
        updater->setListener([&last](const engine::UpdateEvent& event) { last = event.code; });
        updater->update();
        EXPECT_TRUE(waitFor([] { return !engine::http().isBusy(); }));
        return last;
    };

    EXPECT_EQ(update(), Code::AlreadyUpToDate);
    // The space in the name makes the download depend on the address being escaped properly.
    server->publish("news 1.txt", "fresh");
    EXPECT_EQ(update(), Code::UpdateFinished);
    EXPECT_THAT(engine::listFolder(writable.path() + "update"), testing::ElementsAre("news 1.txt"));
    EXPECT_EQ(update(), Code::AlreadyUpToDate);
}

TEST(Web, NoPathLeadsOutOfTheAssets) {
    TestServer server;
    // Parent steps both plain and escaped, a doubled slash, a zero byte after a name that exists,
    // no name at all and one of 8000 characters all have to end in the same 404.
    for (const std::string& path :
         std::vector<std::string>{"/../assets/data.dat", "/%2e%2e/CMakeCache.txt", "//etc/passwd", "/data.dat%00", "/",
                                  "/" + std::string(8000, 'x')}) {
        EXPECT_EQ(get(server->url(), UPDATE + path).status, 404) << path;
    }
}

TEST(Web, OneRequestCannotAskForAFileManyTimesOver) {
    TestServer server;
    // Each of the three ranges runs from the first byte to the end, so together they ask for the
    // whole file three times. The small body shows that it was not sent even once.
    const auto answer = httplib::Client(server->url()).Get(UPDATE + "/data.dat", {{"Range", "bytes=0-,0-,0-"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 416);
    EXPECT_LT(answer->body.size(), 1000u);
}

/// The real program, with its standard output and error.
class Program {
public:
    // Blocks until the program has written its first line or closed its output. Port "0" lets the
    // system pick a free one, which the ready line then names.
    explicit Program(const std::string& data, const std::string& port = "0") {
        const std::string program = engine::assetsBesideProgram() + "/../bin/brightmere-server";
        int ends[2];
        // Close-on-exec drops both original ends in the new program. The copies made by dup2 do
        // not inherit the flag, so standard output and error stay open.
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        if ((m_pid = fork()) == 0) {
            dup2(ends[1], STDOUT_FILENO);
            dup2(ends[1], STDERR_FILENO);
            execl(program.c_str(), program.c_str(), "--data", data.c_str(), "--port", port.c_str(), nullptr);
            // Reached only if execl fails. _exit skips the exit handlers and buffered output that
            // the child has copied from the test process.
            _exit(127);
        }
        // While the parent held a writing end, the read below would never see the end of the
        // output of a program that died without a line.
        close(ends[1]);
        m_output = ends[0];
        for (char c; read(m_output, &c, 1) == 1 && c != '\n';) firstLine += c;
    }

    ~Program() {
        // The process id is 0 once end() has run and -1 if fork failed; neither may be passed to
        // kill, where both address more than one process.
        if (m_pid > 0) end(SIGKILL);
        close(m_output);
    }

    std::string url() const { return firstLine.substr(firstLine.find(' ') + 1); }

    /// Sends the signal (0 for none) and returns the exit code, or -1 when it was killed.
    int end(int signal) {
        int status = 0;
        kill(m_pid, signal);
        // Clears the id as it is waited for, since the system may give it to another process
        // afterwards. For the same reason end() may be called only once for each program.
        waitpid(std::exchange(m_pid, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string firstLine;

private:
    pid_t m_pid = 0;
    int m_output = -1;
};

/// Logs in to the program's game link with the key that the web gave.
test::RawClient playOn(const Program& program, const Reply& keyed) {
    const Reply checked = checkKey(program.url(), keyed.text("/uname"), keyed.text("/authkey"), keyed.number("/dt"));
    // The program chose its game port itself, so the server list is the place to learn it.
    const int port = std::stoi(Reply(program.url(), UPDATE + "/serverlist.txt?t=5").text("/servers/0/lines/0/port"));
    return test::RawClient(port, {std::stoi(checked.text("/uid")), checked.text("/uname"), checked.text("/authkey")});
}

TEST(ServerProgram, WhatWasAnsweredSurvivesAKill) {
    const TempFolder folder;
    // Neither "new" nor "data" exists yet, so the program has to create both levels.
    std::optional<Program> running(std::in_place, folder.path() + "new/data");
    ASSERT_THAT(running->firstLine, testing::MatchesRegex(R"(ready http://127\.0\.0\.1:[0-9]+)"));
    const Reply registered(running->url(), "/reg.php?uname=survivor&pwd=password");
    ASSERT_EQ(registered.code(), 1);
    playOn(*running, registered).ask(Msg::ChangeName, "Answered");
    // SIGKILL leaves no chance to save on the way out, so the new name must have been stored by
    // the time its answer arrived.
    running->end(SIGKILL);

    running.emplace(folder.path() + "new/data");
    const Reply loggedIn(running->url(), "/login.php?uname=survivor&pwd=password");
    ASSERT_EQ(loggedIn.code(), 1);
    const auto [id, name] = playOn(*running, loggedIn).ask(Msg::EnterGame).last<int, std::string>(Msg::OnChrLoaded);
    EXPECT_EQ(name, "Answered");
    EXPECT_EQ(running->end(SIGTERM), 0);
}

// Each wait that a player uses up is refused again after a kill of the program, as it was before it.
TEST(ServerProgram, AWaitThatWasUsedUpIsStillUsedUpAfterAKill) {
    static constexpr int BY_TYPE = 0, FREE = 0;  // the station is found by its type
    const TempFolder folder;
    const std::string data = folder.path() + "data";
    {
        // The block closes this server before the program starts, because a second server on the
        // same folder is refused.
        Options options{.dataFolder = data, .assetsFolder = engine::assetsBesideProgram()};
        Server made(options);
        made.edit(made.createAccount("veteran", "password").playerId, test::makeVeteran);
    }
    // Each uses it up, and says how that went: 1 for done.
    const std::pair<const char*, std::function<int(test::RawClient&)>> waits[] = {
        {"the radio's free call",
         [](test::RawClient& client) {
             return std::get<1>(client.ask(Msg::BuildingPlant, BY_TYPE, FREE, OrderMode::Broadcast)
                                    .last<int, int>(Msg::OnBuildingPlantRes));
         }},
        {"the ad's wait",
         [](test::RawClient& client) { return std::get<0>(client.ask(Msg::PlayAdEnd).last<int>(Msg::OnAdPlayEnd)); }},
        {"the timed box",
         [](test::RawClient& client) {
             return std::get<0>(client.ask(Msg::MasterBoxOpen).last<int>(Msg::OnMasterBoxOpen));
         }},
    };
    std::optional<Program> running(std::in_place, data);
    {
        test::RawClient client = playOn(*running, Reply(running->url(), "/login.php?uname=veteran&pwd=password"));
        // The same table runs twice: here each use must succeed, and after the kill each must give
        // less than 1.
        for (const auto& [name, use] : waits) EXPECT_EQ(use(client), 1) << name;
        // Something else after it, as a player goes on.
        client.ask(Msg::BuildingNew, BuildingType::House, 80, 40, 0);
    }
    running->end(SIGKILL);

    running.emplace(data);
    test::RawClient client = playOn(*running, Reply(running->url(), "/login.php?uname=veteran&pwd=password"));
    for (const auto& [name, use] : waits) EXPECT_LT(use(client), 1) << name;
    EXPECT_EQ(running->end(SIGTERM), 0);
}

TEST(ServerProgram, SaysWhyItCannotStart) {
    const TempFolder folder;
    Program(folder.path() + "busy").end(SIGTERM);  // a store that exists is only read as its server starts
    const Program running(folder.path() + "busy");
    const std::string port = running.url().substr(running.url().rfind(':') + 1);
    // A plain file stands where a folder is needed, and the next line fills a store with bytes
    // that are no database.
    engine::writeFile(folder.path() + "file", "");
    engine::writeFile(folder.path() + "damaged/server.db", std::string(4096, 'x'));

    // Each row names the folder, the port and part of the complaint. "free" is a usable folder but
    // wants the port that the running program holds, while "busy" wants that program's folder.
    const std::array<std::string, 3> cases[] = {{"free", port, "cannot listen on port " + port},
                                                {"busy", "0", "another server is using it"},
                                                {"file", "0", "cannot use the data folder"},
                                                {"damaged", "0", "cannot use the data folder"}};
    for (const auto& [data, wanted, complaint] : cases) {
        Program refused(folder.path() + data, wanted);
        ASSERT_THAT(refused.firstLine, HasSubstr(complaint)) << data;
        // No signal is sent, so the exit code of 1 is the program's own.
        EXPECT_EQ(refused.end(0), 1);
    }
}

}  // namespace
}  // namespace server
