/*
 * Exercises formatting, file search, archives, settings, audio and HTTP, then kills child
 * processes to see what file writes and folder locks leave behind. HTTP tests run a real server on
 * loopback through Serving and use fetch to wait for the callback's answer. Damaged input must
 * give a plain failure and, where the log is checked, one line naming the file. The last tests
 * share runInChild and killAndReap.
 */
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/io/Files.h"
#include "engine/io/FolderLock.h"
#include "engine/io/Http.h"
#include "engine/io/Settings.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class IoTest : public EngineTest {
protected:
    HttpResponse fetch(const std::string& url, HttpLimits limits = {}) {
        // Empty until the callback has run, which tells a failed response from none.
        std::optional<HttpResponse> result;
        http().get(
            url, [&](const HttpResponse& response) { result = response; }, limits);
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result.value_or(HttpResponse{});
    }
};

/// Serves on loopback for as long as it lives.
class Serving {
public:
    // host is declared first, so the port is bound before the thread starts listening on it.
    explicit Serving(httplib::Server& server)
        : host("127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"))),
          m_server(server),
          m_thread([&server] { server.listen_after_bind(); }) {
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping ends the listening call; the thread member then joins as it is destroyed. The
    // server is held by reference and must outlive this object.
    ~Serving() { m_server.stop(); }
    const std::string host;

private:
    httplib::Server& m_server;
    std::jthread m_thread;
};

TEST(Format, FillsInWhatFitsAndLeavesTheRestAlone) {
    // Spare arguments are dropped, and an int serves for %lld.
    EXPECT_EQ(format("%s has %03lld, %.1f%%", "Ann", 7, 2.5, "spare"), "Ann has 007, 2.5%");
    EXPECT_EQ(format("%d", std::int64_t{5'000'000'000}), "5000000000");
    // Text put in is not scanned again for placeholders.
    EXPECT_EQ(format("%s", "%s%n"), "%s%n");
    // With one int to fill in, each of these comes back whole. That holds for "%d %d" too, where
    // the first could have been filled.
    for (const char* bad : {"%n", "%s", "%f", "%d %d", "%999999999d", "%.999d", "%*d", "%1$d", "100%"})
        EXPECT_EQ(format(bad, 1), bad);
}

TEST_F(IoTest, TheFirstFolderOnTheSearchPathWins) {
    for (const char* folder : {"a", "b", "c"}) writeFile(writable.path() + folder + "/file", folder);
    files().addSearchPath(writable.path() + "a");
    files().addSearchPath(writable.path() + "b");
    EXPECT_EQ(files().read("file"), "a");
    // The order is now c, a, b.
    files().addSearchPath(writable.path() + "c", Files::Place::Front);
    EXPECT_EQ(files().read("file"), "c");
    // b is already on the path; adding it in front moves it ahead of c.
    files().addSearchPath(writable.path() + "b", Files::Place::Front);
    EXPECT_EQ(files().read("file"), "b");
    EXPECT_EQ(files().resolve("absent"), "");
}

TEST_F(IoTest, ZipMembersAreReadAndADamagedArchiveIsNamed) {
    const std::string whole = files().resolve("data.dat"), cut = writable.path() + "cut.dat";
    EXPECT_THAT(readZipMember(whole, "l_english.csv").value_or(""), HasSubstr("S_"));
    EXPECT_FALSE(readZipMember(whole, "absent.csv"));
    // A zip keeps its directory at the end, so the first 2000 bytes have lost it.
    writeFile(cut, readFile(whole)->substr(0, 2000));
    EXPECT_FALSE(readZipMember(cut, "l_english.csv"));
    EXPECT_FALSE(isZipArchive(cut));
    // Two calls have failed on the same archive, but it is named once.
    EXPECT_THAT(logged("cut.dat"), SizeIs(1));
}

TEST_F(IoTest, SettingsAreOnDiskAtOnceAndADamagedStoreIsSetAside) {
    // The length is given because of the zero byte inside. The string also holds a separator, a
    // line break and what looks like an escape, which must all survive as key and as value.
    const std::string path = writable.path() + "settings.txt", odd("a=b\n%41\0%", 9);
    settings().setString(odd, odd);
    settings().setInt("count", -3);
    // A second store reads the file with no save in between, so each set must have written it.
    Settings reread;
    reread.open(path);
    EXPECT_EQ(reread.getString(odd), odd);
    EXPECT_EQ(reread.getInt("count"), -3);

    writeFile(path, "count=5\nhalf a li");
    reread.open(path);
    // The first line is intact, yet the store is refused as a whole: the default 9 is returned,
    // not 5.
    EXPECT_EQ(reread.getInt("count", 9), 9);
    EXPECT_TRUE(readFile(path + ".damaged"));
}

TEST_F(IoTest, SoundsPlayAndADamagedOneIsNamed) {
    // SDL's dummy driver needs no sound device. It has to be chosen before audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio().open());
    const std::string bad = writable.path() + "bad.ogg";
    writeFile(bad, "OggS and then nothing");
    EXPECT_EQ(audio().playEffect(bad), 0u);
    audio().playMusic(bad, true);
    // Effect and music both failed on this file, with one line between them.
    EXPECT_THAT(logged("bad.ogg"), SizeIs(1));
    EXPECT_NE(audio().playEffect("ogg/button.ogg"), 0u);
    audio().playMusic("music/jidi.mp3", true);
    EXPECT_THAT(logged("jidi"), IsEmpty());
}

TEST_F(IoTest, HttpKeepsToItsLimitsAndLogsNoQuery) {
    // Holds back the /silent handler. It is declared before the server, so it outlives the thread
    // waiting on it.
    std::atomic<bool> testOver = false;
    httplib::Server server;
    server.Get("/text", [](auto&, auto& response) { response.set_content("hello", "text/plain"); });
    server.Get("/file", [](auto&, auto& response) { response.set_redirect("file:///etc/passwd"); });
    server.Get("/silent", [&](auto&, auto&) { testOver.wait(false); });
    const Serving serving(server);
    const std::string base = "http://" + serving.host;

    EXPECT_EQ(fetch(base + "/text").body, "hello");
    EXPECT_EQ(fetch(base + "/absent").status, 404);
    // The body has five bytes, over the limit of three, and the whole response is given up with
    // status 0.
    EXPECT_EQ(fetch(base + "/text?pwd=secret", {.maxBytes = 3}).status, 0);
    // The redirect leads from HTTP to a local file and must not be followed.
    EXPECT_EQ(fetch(base + "/file").status, 0);
    EXPECT_EQ(fetch("file:///etc/passwd").body, "");
    // The handler does not answer, so the one-second stall limit has to end the request.
    EXPECT_EQ(fetch(base + "/silent?pwd=secret", {.stallSeconds = 1}).status, 0);
    EXPECT_THAT(logged("secret"), IsEmpty());
    // The handler must be let go before serving is destroyed, or the join would wait for it
    // without end. The checks above are EXPECTs, so none of them returns early past this.
    testOver = true;
    testOver.notify_all();
}

TEST_F(IoTest, HttpsNeedsATrustedCertificateOfThatHostAndNeverStepsDown) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same, so the certificate is self-signed and is trusted when it is
    // itself in the trust store.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    // Valid from now for one hour.
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    httplib::Server plainServer;
    httplib::SSLServer server(certificate.get(), key.get());
    const auto hello = [](auto&, auto& response) { response.set_content("hello", "text/plain"); };
    plainServer.Get("/text", hello);
    const Serving plain(plainServer);
    server.Get("/text", hello);
    server.Get("/down", [&](auto&, auto& response) { response.set_redirect("http://" + plain.host + "/text"); });
    const Serving serving(server);
    // port keeps its colon, so it can follow another host name directly.
    const std::string base = "https://" + serving.host, port = serving.host.substr(serving.host.find(':'));

    // Keeps a proxy set in the environment out of these requests.
    setenv("no_proxy", "*", 1);
    // The certificate is not yet in a trust store, so the first fetch must fail.
    EXPECT_THAT(fetch(base + "/text").error, HasSubstr("certificate"));

    const std::string trusted = writable.path() + "trusted.pem";
    BIO* file = BIO_new_file(trusted.c_str(), "w");
    PEM_write_bio_X509(file, certificate.get());
    // Freeing the BIO flushes and closes the file, which has to be complete before the next fetch
    // reads it.
    BIO_free(file);
    // OpenSSL takes its default trusted certificates from the file named here.
    setenv("SSL_CERT_FILE", trusted.c_str(), 1);
    EXPECT_EQ(fetch(base + "/text").body, "hello");
    // The same server and certificate, now trusted, but under a name the certificate does not
    // carry.
    EXPECT_THAT(fetch("https://localhost" + port + "/text").error, HasSubstr("certificate"));
    // The plain server would answer this with "hello", so status 0 shows that the step from HTTPS
    // to HTTP was refused.
    EXPECT_EQ(fetch(base + "/down").status, 0);
}

}  // namespace

namespace {

/// A child process that runs `work` and then waits to be killed.
pid_t runInChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        // The child must not return, or it would carry on with the parent's tests.
        for (;;) pause();
    }
    return child;
}

void killAndReap(pid_t child) {
    // SIGKILL cannot be caught, so no handler or destructor tidies up. Waiting afterwards makes
    // sure the child is gone before its files are examined.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace

TEST(WholeFiles, AKillAtAnyMomentLeavesTheOldFileOrTheNew) {
    const TempFolder folder;
    const std::string path = folder.path() + "file";
    // Of different lengths, so that one cut short or written over the other shows.
    const std::string versions[] = {std::string(300'000, 'a'), std::string(200'000, 'b')};
    ASSERT_TRUE(writeFile(path, versions[0]));
    // A fixed seed gives the same pauses in each run, though not the same moment within a write.
    std::mt19937 chance(7);
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = runInChild([&] {
            // The child starts with the version already on disk and then alternates, so a kill can
            // fall between or within writes.
            for (int i = 0;; ++i) writeFile(path, versions[i % 2]);
        });
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 20'000)(chance)));
        killAndReap(child);
        const std::string left = readFile(path).value_or("none");
        ASSERT_TRUE(left == versions[0] || left == versions[1]) << "after kill " << kill << ": " << left.size();
    }
    EXPECT_TRUE(writeFile(path, "after"));  // over what the last kill left beside it
    EXPECT_EQ(readFile(path), "after");
    // Nothing but the file itself may remain, whatever the kills left half done.
    EXPECT_EQ(listFolder(folder.path()), std::vector<std::string>{"file"});
}

TEST(WholeFiles, AFolderIsHeldByOneAtATimeUntilItsHolderEndsHoweverItEnds) {
    const TempFolder folder;
    // The child reports through this pipe, so the parent's read waits until the lock has been
    // tried.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t holder = runInChild([&] {
        const FolderLock lock(folder.path() + "new", "held");
        // A failure is reported as well, so the parent does not wait in vain.
        const char state = lock.isHeld() ? 'y' : 'n';
        (void)!write(pipeEnds[1], &state, 1);
        // Waiting inside the callback keeps the lock object alive, so the kill ends the hold and
        // not the destructor.
        for (;;) pause();
    });
    char state = 0;
    ASSERT_EQ(read(pipeEnds[0], &state, 1), 1);
    EXPECT_EQ(state, 'y');
    EXPECT_EQ(FolderLock(folder.path() + "new", "held").state(), FolderLock::State::HeldElsewhere);
    killAndReap(holder);
    {
        const FolderLock lock(folder.path() + "new", "held");
        EXPECT_TRUE(lock.isHeld());
        // A trailing slash names the same folder, and a second lock is refused within one process
        // too.
        EXPECT_EQ(FolderLock(folder.path() + "new/", "held").state(), FolderLock::State::HeldElsewhere);
    }
    // The lock above ended with its block, so the folder is free again.
    EXPECT_TRUE(FolderLock(folder.path() + "new", "held").isHeld());
    writeFile(folder.path() + "file", "");
    // A plain file cannot serve as the folder, which is told apart from being held by another.
    EXPECT_EQ(FolderLock(folder.path() + "file", "held").state(), FolderLock::State::Failed);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}
