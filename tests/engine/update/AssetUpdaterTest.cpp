/*
 * Runs the asset updater against a small web server on this machine and checks the events it
 * sends, the files it fetches and what then lies in the `update/` folder. `offer` publishes assets
 * with matching manifests; `update` starts a new updater, waits until no request is under way and
 * returns the last event. The server answers on threads of its own, so the served and fetched
 * names are shared under one mutex. `Contents` maps paths to bytes both for what is offered and
 * for what is found on disk, so the two compare directly.
 */
#include "engine/update/AssetUpdater.h"

#include <httplib.h>
#include <sys/stat.h>
#include <zip.h>

#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;
using enum UpdateEvent::Code;
using Contents = std::map<std::string, std::string>;

// The version is put together from the hashes of the assets in the order of their names, so
// changed bytes give a new version and the same contents give the same one.
Manifest manifestOf(const Contents& contents) {
    Manifest manifest{.version = "v"};
    for (const auto& [name, bytes] : contents) {
        manifest.assets[name] = Manifest::Asset::describe(bytes);
        manifest.assets[name].compressed = name.ends_with(".zip");
        manifest.version += manifest.assets[name].sha256;
    }
    return manifest;
}

// `kind` is the Unix file type given to the members. With `S_IFLNK` a member becomes a symbolic
// link, and its bytes are the target.
std::string zipOf(const Contents& members, mode_t kind = S_IFREG) {
    const TempFolder folder;
    const std::string path = folder.path() + "made.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, bytes] : members) {
        // The final 0 leaves the bytes with the caller. They are read when the archive is closed,
        // so `members` must last until then.
        const auto index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (kind | 0644) << 16);
        // Stored without compression, the bytes stand in the archive as they are, which lets a
        // test find and damage them.
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    // Closing is what writes the file, so it has to come before the reading. The folder goes when
    // the function returns.
    zip_close(archive);
    return readFile(path).value();
}

class AssetUpdaterTest : public EngineTest {
protected:
    AssetUpdaterTest() {
        m_web.Get("/(.*)", [this](const httplib::Request& in, httplib::Response& out) {
            const std::lock_guard lock(m_mutex);
            const std::string name = in.matches[1];
            // Requests for manifests are left out, so the list holds assets alone. An asset that
            // is then answered with 404 is still counted.
            if (!name.ends_with(".manifest")) m_fetched.push_back(name);
            out.status = m_served.contains(name) ? 200 : 404;
            if (out.status == 200) out.set_content(m_served[name], "application/octet-stream");
        });
        // The system picks a free port, so the address is known only now, and the manifests that
        // carry it are written afterwards.
        m_url = fmt::format("http://127.0.0.1:{}/", m_web.bind_to_any_port("127.0.0.1"));
        m_thread = std::thread([this] { m_web.listen_after_bind(); });
        while (!m_web.is_running()) std::this_thread::yield();

        files().setFolders(m_packaged.path(), writable.path());
        package({{"a.txt", "old a"}, {"ui/b.txt", "old b"}});
        // The local manifest starts with a version and addresses but no assets.
        writeFile(localManifest(), withAddresses({.version = "1.7.0"}).toJson());
    }

    ~AssetUpdaterTest() override {
        // Listening ends only when the server is stopped, so joining first would wait for ever.
        m_web.stop();
        m_thread.join();
    }

    void package(const Contents& contents) {
        // Only the manifest is written, not the assets it names: what counts as packaged is what
        // this list says.
        writeFile(m_packaged.path() + Manifest::PACKAGED_NAME, manifestOf(contents).toJson());
    }

    // Without bytes the name is withdrawn, and the server answers 404 for it.
    void serve(const std::string& name, const std::optional<std::string>& bytes) {
        const std::lock_guard lock(m_mutex);
        bytes ? void(m_served[name] = *bytes) : void(m_served.erase(name));
    }

    /// Returns the version.
    std::string offer(const Contents& contents) {
        const Manifest manifest = withAddresses(manifestOf(contents));
        for (const auto& [name, bytes] : contents) serve(name, bytes);
        serve("project.manifest", manifest.toJson());
        serve("version.manifest", Manifest{.version = manifest.version}.toJson());
        return manifest.version;
    }

    /// Starts as the game does, with a new updater.
    void start() {
        updater = make<AssetUpdater>(localManifest(), writable.path());
        updater->setListener([this](const UpdateEvent& event) {
            events.push_back(event.code);
            if (event.code == Progress) percents.push_back(event.percent);
            if (event.code == AssetUpdated) updated.push_back(event.assetId);
        });
        // Only `events` begins afresh; `percents` and `updated` go on growing over several starts
        // in one test.
        events.clear();
        updater->update();
    }

    UpdateEvent::Code outcome() {
        EXPECT_TRUE(waitFor([] { return !http().isBusy(); }));
        // With no event at all the index wraps round and `at` throws, which fails the test instead
        // of reading outside the list.
        return events.at(events.size() - 1);
    }

    UpdateEvent::Code update() {
        start();
        return outcome();
    }

    std::vector<std::string> takeFetched() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_fetched, {});
    }

    Contents downloads() const {
        Contents found;
        std::error_code none;
        const std::string folder = writable.path() + "update/";
        // The error code turns a folder that does not exist into an empty result instead of an
        // exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, none)) {
            if (const auto bytes = readFile(entry.path())) found[entry.path().string().substr(folder.size())] = *bytes;
        }
        return found;
    }

    std::string localManifest() const { return writable.path() + "project.manifest"; }
    std::string localVersion() const { return Manifest::parse(readFile(localManifest()).value()).value().version; }

    RefPtr<AssetUpdater> updater;
    std::vector<UpdateEvent::Code> events;
    std::vector<float> percents;
    std::vector<std::string> updated;

private:
    Manifest withAddresses(Manifest manifest) const {
        manifest.packageUrl = m_url;
        manifest.remoteManifestUrl = m_url + "project.manifest";
        manifest.remoteVersionUrl = m_url + "version.manifest";
        return manifest;
    }

    TempFolder m_packaged;
    httplib::Server m_web;
    std::thread m_thread;
    std::string m_url;
    std::mutex m_mutex;
    Contents m_served;
    std::vector<std::string> m_fetched;
};

TEST_F(AssetUpdaterTest, AFreshInstallDownloadsNothing) {
    offer({{"a.txt", "old a"}, {"ui/b.txt", "old b"}});
    update();
    EXPECT_THAT(events, ElementsAre(AlreadyUpToDate));

    serve("version.manifest", std::nullopt);
    EXPECT_EQ(update(), AlreadyUpToDate);
    // Covers both updates: neither the new version nor the missing `version.manifest` leads to an
    // asset being fetched.
    EXPECT_THAT(takeFetched(), IsEmpty());
}

TEST_F(AssetUpdaterTest, DownloadsWhatDiffersOnceAndAgainIfItIsDamagedLater) {
    // The space and the "#" must be escaped in the address, or the server would be asked for
    // another name.
    const std::string version = offer({{"a.txt", "old a"}, {"ui/b.txt", "new b"}, {"s/c d#1.txt", "new c"}});
    update();
    EXPECT_THAT(events,
                ElementsAre(NewVersionFound, Progress, AssetUpdated, Progress, AssetUpdated, Progress, UpdateFinished));
    // Two of the three assets differ from the packaged ones, and both are five bytes long, so the
    // first brings the update to 50.
    EXPECT_THAT(percents, ElementsAre(0, 50, 100));
    EXPECT_THAT(updated, UnorderedElementsAre("ui/b.txt", "s/c d#1.txt"));
    EXPECT_EQ(downloads(), (Contents{{"ui/b.txt", "new b"}, {"s/c d#1.txt", "new c"}}));
    EXPECT_EQ(localVersion(), version);

    takeFetched();
    EXPECT_EQ(update(), AlreadyUpToDate);
    // The damage keeps the length, so only the contents can give it away. The version is already
    // the offered one, and the file is still checked.
    writeFile(writable.path() + "update/ui/b.txt", "rot b");
    EXPECT_EQ(update(), UpdateFinished);
    EXPECT_THAT(takeFetched(), ElementsAre("ui/b.txt"));
}

TEST_F(AssetUpdaterTest, OldDownloadsNeverShadowNewlyPackagedAssets) {
    offer({{"a.txt", "a 2"}, {"b.txt", "b 2"}, {"gone.txt", "2"}});
    ASSERT_EQ(update(), UpdateFinished);

    package({{"a.txt", "a 3"}, {"b.txt", "b 3"}});
    offer({{"a.txt", "a 3"}, {"b.txt", "b 2"}});
    EXPECT_EQ(update(), AlreadyUpToDate);
    // `b.txt` stays because the offer still wants "b 2" and the package has "b 3". The old `a.txt`
    // gives way to the packaged one, and `gone.txt` is no longer listed.
    EXPECT_EQ(downloads(), (Contents{{"b.txt", "b 2"}}));

    offer({{"a.txt", "a 3"}, {"b.txt", "b 3"}});
    EXPECT_EQ(update(), AlreadyUpToDate);
    EXPECT_THAT(downloads(), IsEmpty());
}

TEST_F(AssetUpdaterTest, ABadDownloadNeverTakesItsPlaceAndOnlyItIsFetchedAgain) {
    const std::string version = offer({{"a.txt", "new a"}, {"ui/b.txt", "new b"}});
    // The bad answers are none at all, one too short, one of the right length with other bytes,
    // and one that begins rightly but runs on.
    for (const std::optional<std::string>& bad :
         {std::optional<std::string>(), {"new"}, {"new B"}, {"new b and more"}}) {
        serve("ui/b.txt", bad);
        EXPECT_EQ(update(), UpdateFailed);
        EXPECT_THAT(events, Contains(AssetFailed));
        EXPECT_EQ(downloads(), (Contents{{"a.txt", "new a"}}));
        // The version moves on only when everything has arrived, so the next start tries again.
        EXPECT_EQ(localVersion(), "1.7.0");
    }

    takeFetched();
    serve("ui/b.txt", "new b");
    updater->downloadFailedAssets();
    EXPECT_EQ(outcome(), UpdateFinished);
    EXPECT_THAT(takeFetched(), ElementsAre("ui/b.txt"));
    EXPECT_EQ(localVersion(), version);
}

TEST_F(AssetUpdaterTest, AnUpdateThatWasBrokenOffIsFinishedByTheNext) {
    Contents many;
    for (int i = 0; i < 20; ++i) many[fmt::format("{}.txt", i)] = std::to_string(i);
    offer(many);
    start();
    updater->setListener([this](const UpdateEvent& event) {
        // The updater is let go from inside its own listener, after the first asset, while other
        // downloads may be under way.
        if (event.code == AssetUpdated) updater = nullptr;
    });
    ASSERT_TRUE(waitFor([] { return !http().isBusy(); }));
    const size_t had = downloads().size();
    ASSERT_THAT(had, testing::AllOf(testing::Gt(0), testing::Lt(many.size())));
    EXPECT_EQ(localVersion(), "1.7.0");

    // Clears the requests of the broken update, some of which may never have become files, so that
    // the count below belongs to the second one.
    takeFetched();
    EXPECT_EQ(update(), UpdateFinished);
    EXPECT_EQ(takeFetched().size(), many.size() - had);
    EXPECT_EQ(downloads(), many);
}

TEST_F(AssetUpdaterTest, ReportsManifestsThatAreMissingOrUnusable) {
    EXPECT_EQ(update(), ManifestDownloadFailed);

    // These are no JSON, JSON that is no object, an object without a version, and a version
    // without the rest.
    for (const char* text : {"<html>", "[]", "{}", R"({"version": "2"})"}) {
        serve("project.manifest", text);
        EXPECT_EQ(update(), ManifestParseFailed) << text;
    }
    // Names that climb out of the folder, are absolute, use a backslash or have an empty part make
    // the whole manifest unusable, before any asset is fetched.
    for (const char* name : {"../x", "/tmp/x", "ui/../../x", "ui\\x", "ui//x", ""}) {
        offer({{name, "bytes"}});
        EXPECT_EQ(update(), ManifestParseFailed) << name;
    }
    EXPECT_THAT(takeFetched(), IsEmpty());

    removeFile(localManifest());
    EXPECT_EQ(update(), NoLocalManifest);
}

TEST_F(AssetUpdaterTest, UnpacksAnArchiveBesideItselfAndKeepsItsMembersWhileItIsListed) {
    const std::string pack = zipOf({{"one.txt", "1"}, {"deep/two.txt", "2"}});
    const Contents unpacked{{"ui/pack.zip", pack}, {"ui/one.txt", "1"}, {"ui/deep/two.txt", "2"}};
    offer({{"ui/pack.zip", pack}});
    EXPECT_EQ(update(), UpdateFinished);
    // The members are in no manifest, yet a second run must not take them for leftovers and delete
    // them.
    EXPECT_EQ(update(), AlreadyUpToDate);
    EXPECT_EQ(downloads(), unpacked);

    offer({{"a.txt", "old a"}});
    update();
    // Once the archive is no longer listed, its members go with it.
    EXPECT_THAT(downloads(), IsEmpty());
}

TEST_F(AssetUpdaterTest, ABadArchiveFailsTheUpdateAndLeavesNothing) {
    std::string damaged = zipOf({{"a", "fine"}, {"b", "sound bytes"}});
    // Changes one byte of the second member, so the first unpacks well before the checksum of the
    // second fails. What was unpacked by then must go too.
    damaged[damaged.find("sound bytes")] = 'f';
    // "+" sorts before ".", so the good member comes first in the archive and the one that climbs
    // out comes after it.
    for (const std::string& pack : {std::string("no zip"), damaged, zipOf({{"+fine", "1"}, {"../out.txt", "2"}}),
                                    zipOf({{writable.path() + "out.txt", "1"}}), zipOf({{"link", "/etc"}}, S_IFLNK)}) {
        offer({{"pack.zip", pack}});
        EXPECT_EQ(update(), UpdateFailed);
        EXPECT_THAT(events, Contains(DecompressionFailed));
        EXPECT_THAT(events, Not(Contains(AssetUpdated)));
        EXPECT_THAT(downloads(), IsEmpty());
        // A member that climbed one level out of `update/` would land here, where `downloads` does
        // not look.
        EXPECT_THAT(listFolder(writable.path()), Not(Contains("out.txt")));
    }
}

}  // namespace
}  // namespace engine
