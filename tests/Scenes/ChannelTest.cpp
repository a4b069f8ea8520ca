/*
 * Checks the link between the game and a store's SDK: the role and order data handed over, and how
 * the store's answers come back. The fixture plays the store itself and keeps what it is given.
 * Notifiers are called from other threads in several tests, and their effect must wait for the
 * next step on the main thread. The later tests check what logging out erases and what it keeps.
 */
#include "Platform/ChannelSDK.h"
#include "Platform/ChannelSdkHelper.h"
#include "Scenes/RestartScene.h"
#include "engine/io/Settings.h"
#include "tests/Scenes/EntryTest.h"

using namespace engine;
using namespace testing;

namespace {

struct Channel : EntryTest, ChannelStore {
    Channel() {
        scene();
        helper.init();
    }
    // The SDK holds a bare pointer to this fixture, which must not outlive it.
    ~Channel() override { ChannelSDK::setStore(nullptr); }

    void updateRole(const GameRoleInfo& given, bool isNew) override {
        role = given;
        reportedAsNew.push_back(isNew);
    }
    void pay(const OrderInfo& ordered, const GameRoleInfo& payer) override {
        // Copies both at once, ordered into order and payer into role.
        std::tie(order, role) = std::tie(ordered, payer);
    }
    void logout() override {}

    void buy() { helper.pay(3, "Mere", 42, "Ada", 7, "gems60", "Diamonds", 60, 650, "extra", "https://shop/paid"); }

    ChannelSdkHelper& helper = *ChannelSdkHelper::getInstance();
    OrderInfo order;
    GameRoleInfo role;
    std::vector<bool> reportedAsNew;
};

TEST_F(Channel, DescribesRolesAndOrdersToTheStore) {
    ChannelSDK::setStore(this);
    // The mark is used up by the first upload, so the second reports the role as an old one.
    helper.m_isCreateRole = true;
    for (int i = 0; i < 2; ++i) helper.uploadRole(3, "Mere", 42, "Ada", "at dawn", 7);
    EXPECT_THAT(reportedAsNew, ElementsAre(true, false));
    EXPECT_THAT(role, FieldsAre("3", "Mere", "Ada", "42", "0", "0", "7", "0", "at dawn", Each("_")));

    buy();
    // A payment describes the role anew: two fields that an upload fills with "0" are empty, and
    // the time is the current one.
    EXPECT_THAT(role, FieldsAre("3", "Mere", "Ada", "42", "", "0", "7", "", std::to_string(wallSeconds()), Each("_")));
    // The order number is the role's id and the game time in milliseconds, joined by an
    // underscore. The price of 650 is handed over as 6.5, a hundredth of it.
    EXPECT_THAT(order, FieldsAre("gems60", "Diamonds", "42_" + std::to_string(GameData::getTimeMilliSecondNow()),
                                 "https://shop/paid", "extra", 0, "", "", 6.5, 60));
    EXPECT_THAT(logged("amount:6.500"), SizeIs(1));

    std::thread([] { ChannelSDK::notifiers().pay->onPaySuccess("", "", ""); }).join();
    // The answer has arrived, but until the step the player has seen just the waiting line.
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_PAY_WAIT")));
    step();
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_PAY_SUCCESS")));
}

TEST_F(Channel, WithoutAStoreAPaymentFails) {
    buy();
    step();
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_PAY_FAILED")));  // in the waiting line's place
}

TEST_F(Channel, ALogOutOrASwitchForgetsTheAccountOnTheMainThread) {
    const std::function<void()> causes[] = {[&] { helper.logout(); },
                                            [] { ChannelSDK::notifiers().switchAccount->onSwitchAccountCancel(); }};
    for (const auto& cause : causes) {
        // A new scene for each cause, or the RestartScene of the first would satisfy the check for
        // the second.
        stage().replaceScene(make<Scene>());
        storeNewAccount();
        // One setting that belongs to the account and goes with it, and one that does not and must
        // stay.
        for (const char* key : {"task_curid", "music"}) settings().setInt(key, 1);
        std::thread(cause).join();
        // The other thread has finished, yet the account is untouched until the main thread's
        // step.
        EXPECT_EQ(storedAccount().first, account.account);
        step();
        EXPECT_THAT(storedAccount(), Pair("", ""));
        EXPECT_EQ(settings().getInt("task_curid"), 0);
        EXPECT_EQ(settings().getInt("music"), 1);
        EXPECT_TRUE(runningScene<RestartScene>());
    }
}

TEST_F(Channel, TheNextAccountGetsNoneOfTheFriendSuggestions) {
    enterTown();
    for (const int id : {424201, 424202}) data().pushLocalNewFriendData({id, "Stranger", 10, -10});
    // Makes sure that there was something saved, since otherwise the checks for erased keys would
    // prove nothing.
    ASSERT_GE(settings().getInt("frienddatacount"), 2);
    const int askedAt = settings().getInt("frienddatatime");
    ASSERT_GT(askedAt, 0);

    std::thread([] { ChannelSDK::notifiers().logout->onLogoutSuccess(); }).join();
    step();
    for (const std::string key : {"frienddatatime", "frienddatacount", "filenddata_0_chrid", "filenddata_0_name",
                                  "filenddata_0_x", "filenddata_1_y"}) {
        // The fallback comes back only if the key is gone; a key merely emptied would return "".
        EXPECT_EQ(settings().getString(key, "gone"), "gone") << key;
    }
    endSession();
    enterTown();
    // The new session may get suggestions of its own, so the test looks for its two ids rather
    // than for an empty list.
    for (const auto& suggestion : data().m_localNewFriends) EXPECT_LT(suggestion.chrId, 424201);
    EXPECT_EQ(settings().getInt("frienddatacount"), std::ssize(data().m_localNewFriends));
}

}  // namespace
