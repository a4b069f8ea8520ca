/*
 * Checks what the desktop host answers for the game: language tag, reload, start language, stored
 * account and opening web pages. The fixture installs the host with a callback that counts
 * reloads. The tests steer it through environment variables and read the files it leaves in the
 * writable folder.
 */
#include "desktop/Host.h"

#include <cstdlib>
#include <filesystem>

#include "Platform/GamePlatform.h"
#include "Platform/OSHelper.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace {

class DesktopHost : public EngineTest {
protected:
    DesktopHost() {
        desktop::installHost([this] { ++reloads; });
    }

    // LC_ALL outranks LANG and the other LC_ variables, so the machine's own locale does not
    // matter.
    static void useLocale(const char* name) { setenv("LC_ALL", name, 1); }
    std::string storedLanguage() const { return engine::readFile(writable.path() + "language.txt").value_or("none"); }

    int reloads = 0;
};

TEST_F(DesktopHost, AnswersTheGame) {
    // Encoding and modifier are cut off, and Chinese gains its script: Hant for TW and HK, Hans
    // for CN.
    const std::map<std::string, std::string> tags = {{"zh_TW.UTF-8", "zh-Hant-TW"},
                                                     {"zh_HK", "zh-Hant-HK"},
                                                     {"zh_CN.GB2312", "zh-Hans-CN"},
                                                     {"de_DE@euro", "de-DE"},
                                                     {"C.UTF-8", "C"}};
    for (const auto& [locale, tag] : tags) {
        useLocale(locale.c_str());
        EXPECT_EQ(OSHelper::getLanguage(), tag);
    }
    EXPECT_TRUE(OSHelper::reloadgame());
    EXPECT_EQ(reloads, 1);
}

TEST_F(DesktopHost, AFirstStartOutsideAChineseLocaleIsInEnglish) {
    useLocale("zh_TW.UTF-8");
    desktop::chooseStartLanguage("");
    // In a Chinese locale nothing is stored, whereas a French one stores English.
    EXPECT_EQ(storedLanguage(), "none");

    useLocale("fr_FR.UTF-8");
    desktop::chooseStartLanguage("");
    EXPECT_EQ(storedLanguage(), "language=english");

    // An explicit choice is stored, and the later empty one leaves it alone although the locale is
    // still French.
    desktop::chooseStartLanguage("chinese");
    desktop::chooseStartLanguage("");
    EXPECT_EQ(storedLanguage(), "language=chinese");
}

TEST_F(DesktopHost, TheKeyIsPrivateAndTheAccountIsLostWithIt) {
    namespace fs = std::filesystem;
    const std::string keyFile = writable.path() + "credential.key";
    std::string account, auth;
    GamePlatform::setLocalAccount("ada", "secret|12");
    EXPECT_EQ(fs::status(keyFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    GamePlatform::getLocalAccount(account, auth);
    EXPECT_EQ(auth, "secret|12");

    // A key of the wrong length is replaced by one of full size, and the stored auth then reads as
    // empty.
    engine::writeFile(keyFile, "cut short");
    GamePlatform::getLocalAccount(account, auth);
    EXPECT_EQ(auth, "");
    EXPECT_EQ(fs::file_size(keyFile), GamePlatform::KEY_BYTES);
}

TEST_F(DesktopHost, OpensOnlyWebPagesAndPassesThemUntouched) {
    const std::string opened = writable.path() + "opened";
    engine::writeFile(writable.path() + "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened + "'\n", 0755);
    setenv("PATH", writable.path().c_str(), 1);

    // A shell would split or run parts of this address if it were passed on unquoted.
    const std::string url = "https://example.org/a b;$(c)&'d'";
    for (const std::string& page : {std::string("--help"), std::string("file:///bin/sh"), url})
        OSHelper::openWebPage(page);
    ASSERT_TRUE(waitFor([&] { return engine::readFile(opened).value_or("").ends_with('\n'); }));
    // The refused pages came first and the file is appended to, so they would stand before the
    // address.
    EXPECT_EQ(engine::readFile(opened), url + '\n');
    EXPECT_EQ(logged("not a web page").size(), 2u);
}

}  // namespace
