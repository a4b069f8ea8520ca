/*
 * Starts the desktop game and takes it down again. The options are read first, then the data
 * folder is claimed, and only a start that does not find it held by another game opens the storage
 * and installs the host's handlers. A restart asked for during play only sets a flag and quits the
 * stage, so that the new run begins after everything has been shut down.
 */
#include <malloc.h>

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "Common/LStrings.h"
#include "Common/ServerUrls.h"
#include "Dialogs/Framework/Dialog.h"
#include "Net/GameNetMessage.h"
#include "Scenes/GameApplication.h"
#include "desktop/AdCard.h"
#include "desktop/Binding.h"
#include "desktop/Host.h"
#include "desktop/OneGame.h"
#include "engine/Application.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"

namespace {

/// Otherwise what the threads that decode pictures have freed, some 40 MB, would lie unused in heaps of their own.
void shareOneHeap() { mallopt(M_ARENA_MAX, 1); }

// A relative XDG_DATA_HOME is passed over, as the XDG rules ask. Without HOME the folder lies
// under the working directory.
std::string defaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return std::string(data) + "/brightmere";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/brightmere";
}

void addUrlOption(CLI::App& options, const char* name, std::string& url, const char* help) {
    options.add_option(name, url, help)->type_name("URL")->transform([](std::string given) {
        // Cuts every slash at the end: "a/b//" becomes "a/b". For a text of slashes alone the
        // search gives npos, which plus one is 0, so nothing remains.
        return given.erase(given.find_last_not_of('/') + 1);
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App options("Brightmere: rebuild a town after the outbreak.");
    std::string dataFolder = defaultDataFolder();
    options.add_option("--data", dataFolder, "The folder for settings and downloads")
        ->type_name("DIR")
        ->capture_default_str();
    std::string language;
    options.add_option("--language", language, "Switch to this language, and remember it")
        ->check(CLI::IsMember({Language::English, Language::Chinese, Language::ChineseHant}));
    addUrlOption(options, "--update-url", UPDATE_SERVER_URL, "The update server; ./play starts a local one");
    addUrlOption(options, "--auth-url", AUTH_SERVER_URL, "The account server; ./play starts a local one");
    CLI11_PARSE(options, argc, argv);

    desktop::OneGame oneGame;
    // This has to come before openStorage, since the settings in the folder belong to the game
    // that holds it.
    if (oneGame.claim(dataFolder) == desktop::OneGame::Claim::HeldByAnother) {
        desktop::sayAlreadyRunning(dataFolder, language);
        return EXIT_FAILURE;
    }
    shareOneHeap();
    engine::openStorage(engine::assetsBesideProgram(), dataFolder);
    bool reload = false;
    desktop::installHost([&reload] {
        reload = true;
        engine::stage().quit();
    });
    desktop::installAds();
    desktop::installBinding();
    desktop::chooseStartLanguage(language);

    GameApplication application;
    const bool ran = engine::runApplication(application, "Brightmere", 1136, 640);
    SharedDialogs::releaseAll();
    GameNetMessage::freeInstance();  // its receive thread must not outlive the frame pool, which is a static
    engine::shutDown();
    // When this succeeds it does not return, and no destructor in main runs.
    if (reload) desktop::startAgain({argv, argv + argc});
    // With reload set, this line is reached only when the new start failed, hence the failure
    // code.
    return ran && !reload ? EXIT_SUCCESS : EXIT_FAILURE;
}
