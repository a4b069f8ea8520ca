/*
 * Checks how the account's password is kept in the settings, and how calls to the host find their
 * method. The tests define host methods on HostBridge, among them the one that supplies the key,
 * then look both at the raw setting and at what getLocalAccount returns.
 */
#include "Platform/GamePlatform.h"

#include "Platform/OSHelper.h"
#include "engine/io/Settings.h"
#include "tests/support/EngineTest.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::Pair;

class StoredAccount : public EngineTest {
protected:
    StoredAccount() { useKey('a'); }

    static void useKey(char byte) {
        HostBridge::define(GamePlatform::GET_CREDENTIAL_KEY,
                           [byte](const std::string&) { return std::string(GamePlatform::KEY_BYTES, byte); });
    }

    static std::pair<std::string, std::string> account() {
        // Filled in beforehand, so a read that leaves its outputs untouched shows up.
        std::pair<std::string, std::string> result{"stale", "stale"};
        GamePlatform::getLocalAccount(result.first, result.second);
        return result;
    }

    static std::string stored() { return engine::settings().getString("gameauthpwd"); }
    static void store(const std::string& value) { engine::settings().setString("gameauthpwd", value); }
};

TEST_F(StoredAccount, IsSealedAfreshEachTime) {
    EXPECT_THAT(account(), Pair("", ""));
    GamePlatform::setLocalAccount("ada", "secret|12");
    const std::string first = stored();
    EXPECT_THAT(first, Not(HasSubstr("secret")));
    GamePlatform::setLocalAccount("ada", "secret|12");
    // The same password must give a different stored value each time, so stored values cannot be
    // compared to tell whether it changed.
    EXPECT_NE(stored(), first);
    EXPECT_THAT(account(), Pair("ada", "secret|12"));

    // An empty password clears the stored value but keeps the name.
    GamePlatform::setLocalAccount("ada", "");
    EXPECT_EQ(stored(), "");
    EXPECT_THAT(account(), Pair("ada", ""));
}

TEST_F(StoredAccount, APlainValueIsSealedWhenItIsRead) {
    store("secret|12");
    // The first read replaces the plain value; the second has to get the password back from the
    // sealed one.
    EXPECT_EQ(account().second, "secret|12");
    EXPECT_THAT(stored(), Not(HasSubstr("secret")));
    EXPECT_EQ(account().second, "secret|12");
}

TEST_F(StoredAccount, WhatCannotBeUnsealedReadsAsEmpty) {
    GamePlatform::setLocalAccount("ada", "secret|12");
    const std::string sealed = stored();
    // Two values cut short, one with an odd character added and one with two that are no hex
    // digits.
    for (const std::string& damaged :
         {sealed.substr(0, 8), sealed.substr(0, sealed.size() - 2), sealed + "0", sealed + "zz"}) {
        store(damaged);
        EXPECT_THAT(account(), Pair("ada", "")) << damaged;
    }
    store(sealed);
    // The value is whole again here, but the key is another.
    useKey('b');
    EXPECT_THAT(account(), Pair("ada", ""));
}

TEST_F(StoredAccount, WithoutAKeyNothingIsStoredInTheClear) {
    // Takes the host's key away. Saving must then store nothing rather than the plain password.
    HostBridge::define(GamePlatform::GET_CREDENTIAL_KEY, nullptr);
    GamePlatform::setLocalAccount("ada", "secret|12");
    EXPECT_EQ(stored(), "");
}

TEST(OSHelper, CallsOnlyAMethodOfTheSameClassNameAndSignature) {
    int calls = 0;
    const auto count = [&](const std::string&) { return std::to_string(++calls); };
    // Right name but wrong signature, then right signature but wrong class: neither may be called.
    HostBridge::define({OSHelper::CLASS, "reloadgame", "(I)V"}, count);
    HostBridge::define({"Other", "reloadgame", "()V"}, count);
    EXPECT_FALSE(OSHelper::reloadgame());
    // No such host method is defined, so this must simply do nothing.
    OSHelper::openWebPage("https://example.org");

    HostBridge::define({OSHelper::CLASS, "reloadgame", "()V"}, count);
    EXPECT_TRUE(OSHelper::reloadgame());
    EXPECT_EQ(calls, 1);
}

}  // namespace
