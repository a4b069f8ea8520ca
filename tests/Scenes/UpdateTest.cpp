/*
 * Runs the start of the game against the test's web server and checks what an update leaves on
 * disk, in the settings and in the caches. The tests enter at three depths: UpdateScene alone, the
 * data layer in a bare scene through runDataUpdate, or the whole start. The layer weighs the
 * server's version number and the digest of the stored file, fetches data.dat if needed and goes
 * on to the start screen. Answers have to be set before the update asks for them.
 */
#include <zip.h>

#include "Common/MusicManager.h"
#include "Dialogs/Framework/DialogNotice.h"
#include "Scenes/StartGameScene.h"
#include "Scenes/UpdateLayer.h"
#include "engine/core/Digest.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "tests/Scenes/EntryTest.h"

using namespace engine;
using namespace testing;

namespace {

constexpr const char* VERSION_PAGE = "/update2021080101";

struct Update : EntryTest {
    /// The packaged "data.dat", with a notice among its English texts.
    std::string archiveWithNotice() {
        const std::string path = writable.path() + "with-notice.zip", member = "l_english.csv";
        writeFile(path, *files().read("data.dat"));
        const std::string table = readZipMember(path, member).value() + "S_GAME_NOTICE,The mere has frozen over.\n";
        zip_t* archive = zip_open(path.c_str(), 0, nullptr);
        // The 0 leaves the buffer with the caller: libzip reads it when the archive is closed, so
        // the table has to live until zip_close. The changes reach the file in that call, which is
        // why it is read last.
        zip_file_add(archive, member.c_str(), zip_source_buffer(archive, table.data(), table.size(), 0),
                     ZIP_FL_OVERWRITE);
        zip_close(archive);
        return *readFile(path);
    }

    std::optional<std::string> stored(const std::string& name) { return readFile(writable.path() + name); }

    void runDataUpdate() {
        auto* host = make<Scene>();
        host->addChild(make<UpdateLayer>());
        stage().replaceScene(host);
        stage().switchScenes();
    }
};

TEST_F(Update, KeepsOnlyAManifestOfThisVersionAndServer) {
    web.answer("", "", 404);
    // Making the scene is enough to have the manifest checked. The check looks for the address in
    // the text: "see " and the address is no manifest at all, yet stays, while one with another
    // version path or another host is overwritten. The old version.manifest goes with a rejected
    // manifest and stays with a kept one.
    const auto manifestAfterStart = [&](const std::string& before) {
        writeFile(writable.path() + "project.manifest", before);
        writeFile(writable.path() + "version.manifest", "old");
        make<UpdateScene>();
        return stored("project.manifest").value();
    };
    const std::string base = "http://" + web.host() + VERSION_PAGE;
    const std::string fresh = "{\n    \"engineVersion\": \"1.0\",\n    \"packageUrl\": \"" + base +
                              "/\",\n    \"remoteManifestUrl\": \"" + base +
                              "/update/project.manifest\",\n    \"remoteVersionUrl\": \"" + base +
                              "/update/version.manifest\",\n    \"version\": \"1.7.0\"\n}\n";
    EXPECT_EQ(manifestAfterStart("http://" + web.host() + "/update2020010101"), fresh);
    EXPECT_FALSE(stored("version.manifest"));
    EXPECT_EQ(manifestAfterStart("http://127.0.0.1:1/update2021080101"), fresh);
    EXPECT_EQ(manifestAfterStart("see " + base), "see " + base);
    EXPECT_TRUE(stored("version.manifest"));
}

TEST_F(Update, ANewArchiveBringsItsNoticeAndTheStoredSilenceHolds) {
    settings().setBool("music", false);
    server->publish("data.dat", archiveWithNotice());
    app.onStart();
    ASSERT_TRUE(playUntil([] { return topDialog<DialogNotice>(); }));
    EXPECT_TRUE(shows("The mere has frozen over."));
    tap("btn_ok");
    await<StartGameScene>();
    EXPECT_TRUE(MusicManager::getInstance()->isMute());
}

TEST_F(Update, WhatWasLoadedBeforeItIsLoadedAnew) {
    const std::string atlas = "ui/ui_i.plist", layout = "ui/ui_msgdlg.csb";
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        // Replaces the first match and throws if there is none. The names text_msg and text_new
        // are equally long, so no byte after them moves in the layout.
        return text.replace(text.find(from), from.size(), to);
    };
    writeFile(writable.path() + "update/" + layout, *files().read(layout));  // as an earlier update left it
    server->publish(layout, replaced(*files().read(layout), "text_msg", "text_new"));
    server->publish(atlas, replaced(*files().read(atlas), "ui_i_1.png", "ui_i_new.png"));
    server->publish("frames.index", *files().read("frames.index") + "ui_i_new.png," + atlas + "\n");
    // Both are loaded here so that the caches hold the old contents; without this line the test
    // would pass even if an update left the caches as they were.
    ASSERT_TRUE(frames().get("ui_i_1.png") && findNode(loadLayout(layout), "text_msg"));

    reachStartScreen();
    EXPECT_TRUE(frames().get("ui_i_new.png"));
    EXPECT_TRUE(findNode(loadLayout(layout), "text_new"));
}

TEST_F(Update, AnAssetThatNeedsANewProcessEndsInAReload) {
    server->publish("lib/gc.txt.1", "new");
    app.onStart();
    ASSERT_TRUE(playUntil([&] { return shows(text("S_UPDATE_NEEDRELOAD")); }));
    tap("button_close");
    settle();
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(runningScene<UpdateScene>());
}

TEST_F(Update, TheDataFileIsFetchedWhenNewerOrDamaged) {
    ASSERT_EQ(md5Of("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const std::string archive = *files().read("data.dat");
    // The count of requests runs on over the calls: 1 after the third call means that the equal
    // version 6 fetched nothing more. The answer "6 and more" is read as 6. At the end the damaged
    // copy is fetched again although the server's 1 is lower than the stored 6.
    const auto downloadsAfter = [&](const char* serverVersion) {
        web.answer(VERSION_PAGE, serverVersion);
        runDataUpdate();
        await<StartGameScene>();
        return web.requests("data.dat").size();
    };
    EXPECT_EQ(downloadsAfter(""), 0u);
    EXPECT_FALSE(tables().m_buildInfos.empty());
    EXPECT_EQ(downloadsAfter("6 and more"), 1u);
    EXPECT_TRUE(stored("data.dat") == archive);
    EXPECT_EQ(settings().getInt("resver"), 6);
    EXPECT_EQ(settings().getString("pmgamer"), md5Of(archive));
    EXPECT_EQ(downloadsAfter("6"), 1u);

    writeFile(writable.path() + "data.dat", archive.substr(1));
    EXPECT_EQ(downloadsAfter("1"), 2u);
    EXPECT_TRUE(stored("data.dat") == archive);
}

TEST_F(Update, ABadDataFileChangesNothing) {
    const std::string archive = *files().read("data.dat");
    writeFile(writable.path() + "data.dat", archive);
    settings().setString("pmgamer", md5Of(archive));
    settings().setInt("resver", 5);
    web.answer(VERSION_PAGE, "6");
    // A good body with an error status, a web page, nothing, and half an archive: a status of 200
    // is not enough for a file to be accepted.
    const std::pair<std::string, int> answers[] = {{archive, 500},
                                                   {"<html>Sign in to this network</html>", 200},
                                                   {"", 200},
                                                   {archive.substr(0, archive.size() / 2), 200}};
    for (const auto& [body, status] : answers) {
        web.answer("data.dat", body, status);
        runDataUpdate();
        settle();
        EXPECT_THAT(takeToasts(), ElementsAre(text("S_NET_CONNECTION_FAIL")));
        EXPECT_TRUE(stored("data.dat") == archive);
        EXPECT_FALSE(stored("data_tmp.dat"));
        EXPECT_EQ(settings().getInt("resver"), 5);
    }
    // No new layer is started here: the one from the last round is still on the stage and has to
    // ask again by itself.
    web.answer("data.dat", archive);
    await<StartGameScene>();
    EXPECT_EQ(settings().getInt("resver"), 6);
}

TEST_F(Update, AnAnswerThatComesAfterTheLayerHasGoneIsDropped) {
    // On a living layer an empty version leads to the start screen and a newer one to a download.
    // The four seconds below leave time for a late retry, which would show as a second request.
    const std::pair<const char*, int> answers[] = {{"", 500}, {"", 200}, {"6", 200}};
    for (const auto& [body, status] : answers) {
        web.answer(VERSION_PAGE, body, status);
        const std::size_t asked = web.requests(VERSION_PAGE).size();
        runDataUpdate();
        auto* elsewhere = make<Scene>();
        stage().replaceScene(elsewhere);
        stage().switchScenes();
        settle();
        play(4);
        EXPECT_EQ(web.requests(VERSION_PAGE).size(), asked + 1) << body << status;
        EXPECT_THAT(web.requests("data.dat"), IsEmpty());
        EXPECT_EQ(stage().runningScene(), elsewhere) << body << status;
    }
}

}  // namespace
