#include "Common/LStrings.h"
#include "Platform/GamePlatform.h"
#include "Scenes/UpdateLayer.h"
#include "Scenes/UpdateScene.h"
#include "engine/core/Digest.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "tests/Scenes/EntryTest.h"

using namespace engine;

namespace {

/// Every file that the game rewrites, killed at each step of its writing: what is left is the old file or the new
/// one, whole. A kill is the hook refusing the step, after which the process writes nothing more.
class WholeFiles : public EntryTest, public testing::WithParamInterface<WriteStep> {
protected:
    struct Writer {
        const char* file;          // what must stay whole
        const char* written;       // the file whose writing is killed, when it is another one that is renamed over it
        std::function<void()> prepare, rewrite;
    };

    ~WholeFiles() override { setWriteStepHook({}); }

    std::string path(const std::string& name) const { return writable.path() + name; }

    void expectWhole(const Writer& writer) {
        writer.prepare();
        const std::optional<std::string> old = readFile(path(writer.file));
        ASSERT_TRUE(old) << writer.file;
        std::optional<std::string> meant;
        bool killed = false;
        setWriteStepHook([&](WriteStep step, const std::string& written, std::string_view bytes) {
            if (written == path(writer.written ? writer.written : writer.file) && step == GetParam())
                meant = bytes, killed = true;
            return !killed;
        });
        writer.rewrite();
        EXPECT_TRUE(playUntil([&] { return killed; }, 10)) << writer.file << " was not written through writeFile";
        const std::optional<std::string> left = readFile(path(writer.file));
        setWriteStepHook({});
        EXPECT_TRUE(left == old || left == meant) << writer.file << ": " << (left ? left->size() : 0) << " bytes";
    }

    std::string archive = *files().read("data.dat");
};

TEST_P(WholeFiles, AKillWhileAFileIsRewrittenLeavesTheOldOrTheNew) {
    const std::string layout = "ui/ui_msgdlg.csb";
    const std::string newLayout = *files().read(layout) + " ";
    const Writer writers[] = {
        {"settings.txt", nullptr, [] { settings().setString("volume", "old"); },
         [] { settings().setString("volume", "new"); }},
        {"language.txt", nullptr, [] { LStrings::setLanguage(Language::English); },
         [] { LStrings::setLanguage(Language::Chinese); }},
        {"credential.key", nullptr, [this] { writeFile(path("credential.key"), "cut short"); },
         [] { GamePlatform::setLocalAccount("ada", "secret|12"); }},
        // At each start, when the server's address has changed.
        {"project.manifest", nullptr, [this] { writeFile(path("project.manifest"), "http://127.0.0.1:1/"); },
         [] { make<UpdateScene>(); }},
        {"data.dat", "data_tmp.dat",
         [this] {
             writeFile(path("data.dat"), archive);
             settings().setString("pmgamer", md5Of(archive));
             web.answer("/update2021080101", "6");
         },
         [this] {
             auto* host = make<Scene>();
             host->addChild(make<UpdateLayer>());
             stage().replaceScene(host);
         }},
        // A downloaded asset, and the manifest that the update leaves.
        {"update/ui/ui_msgdlg.csb", nullptr,
         [&] {
             web.passOnAll();
             writeFile(path("update/" + layout), *files().read(layout));
             make<UpdateScene>();
         },
         [&] {
             server->publish(layout, newLayout);
             app.onStart();
         }},
        {"project.manifest", nullptr, [] { make<UpdateScene>(); },
         [&] {
             server->publish(layout, newLayout + " ");
             app.onStart();
         }},
    };
    for (const Writer& writer : writers) expectWhole(writer);
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, WholeFiles,
                         testing::Values(WriteStep::Opened, WriteStep::Filled, WriteStep::Synced, WriteStep::Renamed));

}  // namespace
