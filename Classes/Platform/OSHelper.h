#pragma once

#include <string>

#include "Platform/HostBridge.h"

/// What only the host can do. Where it lacks the method, nothing happens.
class OSHelper {
public:
    static constexpr const char* CLASS = "com/Brightmere/game/OsHelperAndroid";
    static constexpr HostMethod RELOAD_GAME{CLASS, "reloadgame", "()V"};
    static constexpr HostMethod GET_LANGUAGE{CLASS, "getLanguage", "()Ljava/lang/String;"};
    static constexpr HostMethod OPEN_URL{CLASS, "openUrl", "(Ljava/lang/String;)V"};

    /// Starts the app afresh. False when the host cannot.
    static bool reloadgame() { return HostBridge::call(RELOAD_GAME).has_value(); }
    /// A language tag such as "zh-Hant-TW", or empty.
    static std::string getLanguage() { return HostBridge::call(GET_LANGUAGE).value_or(""); }
    static void openWebPage(const std::string& url) { HostBridge::call(OPEN_URL, url); }
};
