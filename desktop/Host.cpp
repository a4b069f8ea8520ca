/*
 * Answers what the game asks of its host: the language, a restart, a web page and the key for its
 * credentials. installHost ties each request to a handler, and the restart is left to the caller's
 * function. The language tag built from the environment serves both the game's own question and
 * the choice made at the first start.
 */
#include "desktop/Host.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Common/Common.h"
#include "Common/LStrings.h"
#include "Platform/GamePlatform.h"
#include "Platform/OSHelper.h"
#include "desktop/KeyStore.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace desktop {
namespace {

// The first variable that is set and not empty wins, so an empty LC_ALL lets LANG decide.
std::string localeName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

void openPage(std::string url) {
    // The opener would also run files and obey options.
    if (!url.starts_with("https://") && !url.starts_with("http://")) return engine::log("not a web page: %s", url);

    char opener[] = "xdg-open";
    char* arguments[] = {opener, url.data(), nullptr};
    pid_t child = 0;
    // No shell is involved: the address arrives as one argument, and an & in it has no special
    // meaning.
    if (posix_spawnp(&child, opener, nullptr, nullptr, arguments, environ) != 0)
        return engine::log("cannot run %s", opener);
    // Someone must wait for the child, or it would stay as a zombie once it ends. The detached
    // thread does so without holding up the game.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

void installHost(std::function<void()> reload) {
    HostBridge::define(OSHelper::GET_LANGUAGE, [](const std::string&) { return localeLanguage(); });
    HostBridge::define(OSHelper::RELOAD_GAME, [reload = std::move(reload)](const std::string&) {
        reload();
        return std::string();
    });
    HostBridge::define(OSHelper::OPEN_URL, [](const std::string& url) {
        openPage(url);
        return std::string();
    });
    HostBridge::define(GamePlatform::GET_CREDENTIAL_KEY, [](const std::string&) {
        return loadOrMakeKey(engine::files().writablePath() + "credential.key", GamePlatform::KEY_BYTES);
    });
}

std::string localeLanguage() {
    // language[_REGION][.encoding][@variant]
    const std::vector<std::string> parts = Common::split(Common::split(localeName(), ".@").front(), "_");
    const std::string region = parts.size() > 1 ? parts[1] : "";
    std::string tag = parts.front();
    // Every Chinese tag gets a script, which the "zh-" test in chooseStartLanguage relies on:
    // "zh_CN" gives "zh-Hans-CN", and "zh" alone gives "zh-Hans".
    if (tag == "zh") tag += region == "TW" || region == "HK" || region == "MO" ? "-Hant" : "-Hans";
    return region.empty() ? tag : tag + '-' + region;
}

void chooseStartLanguage(const std::string& wanted) {
    if (!wanted.empty()) {
        LStrings::setLanguage(wanted);
    } else if (!LStrings::hasStoredChoice() && !localeLanguage().starts_with("zh-")) {
        LStrings::setLanguage(Language::English);
    }
}

void startAgain(std::vector<std::string> arguments) {
    std::vector<char*> kept;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--language") {
            // The value is an argument of its own in this form, so it is skipped along with the
            // option.
            ++i;
        } else if (!arguments[i].starts_with("--language=")) {
            kept.push_back(arguments[i].data());
        }
    }
    kept.push_back(nullptr);

    // A link that cannot be read leaves the path empty. execv then fails too, and the log line is
    // reached.
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error);
    execv(program.c_str(), kept.data());
    engine::log("cannot start %s again", program);
}

}  // namespace desktop
