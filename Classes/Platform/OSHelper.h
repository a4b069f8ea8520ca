#pragma once

#include <string>

#include "Platform/HostBridge.h"

/// What only the host can do. Where it lacks the method, nothing happens.
class OSHelper {
public:
    static constexpr const char* kClass = "com/Brightmere/game/OsHelperAndroid";
    static constexpr HostMethod kReloadGame{kClass, "reloadgame", "()V"};
    static constexpr HostMethod kGetLanguage{kClass, "getLanguage", "()Ljava/lang/String;"};
    static constexpr HostMethod kOpenUrl{kClass, "openUrl", "(Ljava/lang/String;)V"};

    /// Starts the app afresh. False when the host cannot.
    static bool reloadgame() { return HostBridge::call(kReloadGame).has_value(); }
    /// A language tag such as "zh-Hant-TW", or empty.
    static std::string getLanguage() { return HostBridge::call(kGetLanguage).value_or(""); }
    static void openWebPage(const std::string& url) { HostBridge::call(kOpenUrl, url); }
};
