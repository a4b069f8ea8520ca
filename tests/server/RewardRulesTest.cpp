// The wheel, boxes, ads, tasks and achievements, through raw messages. The numbers are those of assets/tables.

#include <gmock/gmock.h>

#include "server/rules/Goods.h"
#include "server/rules/Progress.h"
#include "tests/server/Refusals.h"
#include "tests/server_support/Prepared.h"
#include "tests/server_support/RawClient.h"

namespace {

using namespace server;
using namespace test;
using testing::Contains;
using testing::ElementsAre;

// Checks the reward rules against a server whose clock and draws the tests control. start creates
// the account, prepared if need be, and connects the client; the other helpers work through that
// client, so start comes first. The request helpers send one message and pick the result out of
// the last answer of the expected kind. EXPECT_REFUSED also compares the player before and after,
// so a refusal that still takes its price is caught.
constexpr int TICKET = 6001, RADISHES = 2001;
constexpr int8_t GOLD = 0, ONE_TICKET = 101, TEN_TICKETS = 110;
constexpr Time HOUR = 3600, DAY = 24 * HOUR;

class RewardRules : public testing::Test {
protected:
    void start(const std::function<void(Player&)>& prepare = {}) {
        account = server.addAccount(prepare);
        client.emplace(server, account);
    }
    void edit(const std::function<void(Player&)>& change) { server->edit(client->id(), change); }
    Player player() const { return client->player(); }
    Answers skip(Time seconds) {
        server.skip(seconds);
        return client->collect();
    }

    template <class... Fields>
    int result(Msg answer, Msg request, const Fields&... fields) {
        return std::get<0>(client->ask(request, fields...).template last<int>(answer));
    }
    int draw(int8_t mode) { return std::get<0>(client->ask(Msg::LuckDraw, mode).last<int8_t>(Msg::OnLuckDraw)); }
    int finishTask(int id) {
        return std::get<1>(client->ask(Msg::AcceptTask, id).last<int, int8_t>(Msg::OnAcceptTask));
    }
    int claim(int id) {
        return std::get<1>(client->ask(Msg::AchieveComplete, id).last<int, int8_t>(Msg::OnAchieveComplete));
    }
    int task() const { return paramOf(player(), Param::Task); }

    TestServer server;
    Credentials account;
    // Optional because the account must exist first, and because a server restart calls for a new
    // client in its place.
    std::optional<RawClient> client;
};

TEST_F(RewardRules, TheWheelNeedsItsLevelAndItsPriceAndGoldDrawsReturnNextDay) {
    start([](Player& player) {
        player.gold = 399;
        player.items[TICKET] = 9;
    });
    EXPECT_REFUSED(draw(ONE_TICKET), -1);
    edit([](Player& player) { player.level = 6; });
    EXPECT_REFUSED(draw(102), -1);
    // One code for both shortfalls: nine tickets do not pay for ten draws, nor 399 gold for one.
    EXPECT_REFUSED(draw(TEN_TICKETS), -2);
    EXPECT_REFUSED(draw(GOLD), -2);

    edit(makeRich);
    for (int i = 0; i < 5; ++i) EXPECT_GT(draw(GOLD), 0);
    EXPECT_REFUSED(draw(GOLD), -3);
    skip(DAY);
    EXPECT_GT(draw(GOLD), 0);
}

TEST_F(RewardRules, EachPrizeComesAsOftenAsItsWeightSays) {
    start([](Player& player) {
        player.level = 6;
        player.items[TICKET] = 100;
    });
    std::vector<int> wins(8);
    for (int roll = 0; roll < 100; ++roll) {
        // Each roll from 0 to 99 comes up once, so the wins equal the weights out of 100: 26 rolls
        // end in the first prize, 2 in the last.
        server.fixDraws(roll);
        // Prizes count from 1. A refused draw would give a negative index, which at() turns into
        // an exception instead of a stray write.
        ++wins.at(draw(ONE_TICKET) - 1);
    }
    EXPECT_THAT(wins, ElementsAre(26, 20, 16, 10, 8, 11, 7, 2));
    EXPECT_EQ(player().diamonds, 100 + 16 * 5 + 2 * 50);
    EXPECT_EQ(held(player(), TICKET), 0);
}

TEST_F(RewardRules, AnAdEarnsOneRewardWithinItsCooldownAndDailyLimit) {
    start();
    const auto watch = [&] { return result(Msg::OnAdPlayEnd, Msg::PlayAdEnd); };
    const auto choose = [&](int slot) { return result(Msg::OnGetAdReward, Msg::GetAdReward, slot); };
    const auto offers = [&] {
        return client->ask(Msg::LoadAd).last<int, int16_t, int16_t, int, int, int, int, int, int>(Msg::OnLoadAD);
    };
    EXPECT_EQ(offers(), offers());
    EXPECT_REFUSED(choose(1), -1);
    EXPECT_EQ(watch(), 1);
    // A slot just outside the range must not use up the reward, which the next line still claims.
    for (const int slot : {-1, 3}) EXPECT_REFUSED(choose(slot), -2);
    EXPECT_EQ(choose(1), ResKind::Diamonds);
    offers();
    EXPECT_REFUSED(choose(1), -1);

    skip(59);
    EXPECT_REFUSED(watch(), -1);
    // No reward is chosen between these ads, and that does not block the next one. The eleventh
    // also comes 60 seconds after the tenth, so its refusal is due to the limit of ten a day.
    for (int ad = 2; ad <= 11; ++ad) {
        skip(60);
        EXPECT_EQ(watch(), ad <= 10 ? 1 : -1);
    }
    skip(DAY);
    EXPECT_EQ(watch(), 1);
}

TEST_F(RewardRules, EachBoxOpensOnceForItsWait) {
    start([](Player& player) { player.diamonds = 19; });
    const auto open = [&] { return result(Msg::OnMasterBoxOpen, Msg::MasterBoxOpen); };
    const auto buy = [&] { return result(Msg::OnMasterBoxFast, Msg::MasterBoxFast); };
    const auto before = player().items;
    EXPECT_EQ(open(), 1);
    int kinds = 0;
    for (const auto& [id, count] : player().items) {
        const int gained = count - (before.contains(id) ? before.at(id) : 0);
        if (gained == 0) continue;
        ++kinds;
        EXPECT_GE(gained, 3) << "a few of each, as the chest says, of item " << id;
    }
    EXPECT_EQ(kinds, 3);
    EXPECT_REFUSED(buy(), -1);  // a double tap
    skip(HOUR - 1);
    EXPECT_REFUSED(open(), -1);
    // Bought one second before the free opening is due, and this starts a new hour: the box opens
    // again at 3599 + 3600 = 7199 seconds.
    EXPECT_EQ(buy(), 1);
    skip(HOUR - 1);
    EXPECT_REFUSED(buy(), -1);  // nine diamonds are left
    skip(1);
    EXPECT_EQ(open(), 1);

    const auto find = [&] { return result(Msg::OnFindBox, Msg::FindBox); };
    EXPECT_EQ(find(), 1);
    skip(HOUR / 2 - 1);
    EXPECT_REFUSED(find(), -1);
    skip(1);
    EXPECT_EQ(find(), 1);
}

// A task that is done is not offered again: after the last of level 1, the next comes with level 2.
TEST_F(RewardRules, TasksComeInTurnAfterAPauseAndPayOnce) {
    start([](Player& player) { player.items[RADISHES] = 3; });
    EXPECT_EQ(task(), 1);
    EXPECT_REFUSED(finishTask(1), -2);
    EXPECT_REFUSED(finishTask(2), -1);
    edit([](Player& player) { player.items[RADISHES] = 8; });
    EXPECT_EQ(finishTask(1), 1);
    EXPECT_EQ(held(player(), RADISHES), 4);
    // No task is on offer during the pause and the parameter reads 0, so an id of 0 must not pass
    // for the current one.
    for (const int id : {1, 0}) EXPECT_REFUSED(finishTask(id), -1);

    skip(299);
    EXPECT_EQ(task(), 0);
    // The pair is a parameter and its value: the second task arrives 300 seconds after the first
    // was finished.
    EXPECT_THAT((skip(1).all<int, int>(Msg::OnGetParam)), Contains(std::tuple(2, 2)));
    EXPECT_EQ(finishTask(2), 1);
    for (int pause = 0; pause < 3; ++pause) {
        skip(300);
        EXPECT_EQ(task(), 0) << "the third needs level 2";
    }
    edit([](Player& player) { player.level = 2; });
    skip(1);
    EXPECT_EQ(task(), 3);
}

TEST_F(RewardRules, APictureTaskCountsOnlyWhatIsDoneAfterItsOffer) {
    start([](Player& player) {
        player.level = 3;
        player.rewards.furthestTask = 4;
        countDeed(player, Deed::ProwlersKilled, 50);
    });
    skip(HOUR);
    for (int prowler = 0; prowler < 3; ++prowler) {
        // Refused at 0, 1 and 2 kills in spite of the 50 counted before the offer, so the third
        // new one completes the task.
        EXPECT_REFUSED(finishTask(5), -2);
        client->ask(Msg::KillAttackMon);
    }
    EXPECT_EQ(finishTask(5), 1);
}

TEST_F(RewardRules, EveryKindOfAchievementIsReportedAsItGrows) {
    start();
    EXPECT_EQ(client->ask(Msg::Achieve, 0).all<int>(Msg::OnAchieve).size(), 11u);
    for (int kind = static_cast<int>(Deed::Built); kind <= static_cast<int>(Deed::DungeonsWon); ++kind) {
        edit([&](Player& player) {
            // The level is a field of the player and not a counted deed, hence its own branch; the
            // cast to void gives both branches one type.
            Deed{kind} == Deed::Level ? void(player.level = 2) : countDeed(player, Deed{kind}, 2);
        });
        // Step ids are the kind times 100 plus the step, so 201 is the first step of kind 2. A
        // change to one kind must report that kind alone.
        EXPECT_THAT((client->collect().all<int, int>(Msg::OnAchieve)), ElementsAre(std::tuple(kind * 100 + 1, 2)));
    }
    EXPECT_THAT((skip(DAY).all<int, int>(Msg::OnAchieve)), ElementsAre(std::tuple(1, 2)));
}

TEST_F(RewardRules, StepsAreClaimedInOrderAndOnceEvenAcrossARestart) {
    start([](Player& player) { countDeed(player, Deed::Built, 15); });
    // Code -1 covers both a step out of turn, as 202 before 201, and an id without a step; -2 is
    // for a step not reached yet.
    for (const int id : {202, 0, 999}) EXPECT_REFUSED(claim(id), -1);
    EXPECT_REFUSED(claim(301), -2);
    for (const int id : {201, 202, 1}) EXPECT_EQ(claim(id), 1);
    EXPECT_EQ(player().diamonds, 100 + 5 + 15);

    server.restart();
    client.emplace(server, account);
    // Entering again is what could count a further day, so the check of step 2 below depends on
    // it.
    client->ask(Msg::EnterGame, CLIENT_VERSION);
    for (const int id : {201, 202, 1}) EXPECT_REFUSED(claim(id), -1);
    EXPECT_REFUSED(claim(2), -2);  // coming again on the same day is no second day
    skip(5 * DAY);
    EXPECT_EQ(claim(2), 1);
    EXPECT_REFUSED(claim(3), -2);  // nor do the days away count
}

}  // namespace
