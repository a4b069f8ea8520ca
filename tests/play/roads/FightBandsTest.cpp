// The question before a fight, through the client and the server: the odds in words, ratio and colour on raids
// against the neighbours' defenders as the server makes them and on the world's towns, why the squad's power has
// changed since the last question, and what comes of the answer.

#include <cstdio>

#include "Dialogs/Battle/FightQuestion.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "UI/HelperTalk.h"
#include "UI/TalkManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/Text.h"
#include "server/rules/Battle.h"
#include "server/rules/Raids.h"
#include "server/rules/Roles.h"
#include "server/rules/WorldTowns.h"
#include "tests/play/support/WorldTest.h"
#include "tests/server_support/Neighbours.h"
#include "tests/server_support/Prepared.h"

using namespace engine;
using namespace testing;
using server::Odds;
using server::Player;

namespace {

enum : int { SOLDIER = 1, GUNNER = 3, DOCTOR = 7, MARA = 10000 };
constexpr int AXE = 3302;

constexpr Color GREEN{0x36, 0x70, 0x1F}, AMBER{0xB0, 0x5A, 0x00}, RED{0xB5, 0x34, 0x2A};

/// A squad of one kind and level, and whom it would meet: a neighbour's defenders or a world town's zombies.
struct Matchup {
    int def = SOLDIER;
    int level = 1;
    int count = 1;
    server::PlayerId host = 0;  // a raid on this neighbour, or
    int town = 0;               // an attack on this town of the world map
    Odds odds;
    double ratio() const { return static_cast<double>(odds.enemy) / odds.squad; }
};

class FightBandsTest : public WorldTest {
protected:
    static std::vector<server::FighterStats> statsOf(int def, int level, int count) {
        return std::vector(count, server::statsOf(*tables().getRoleInfo(def, level)));
    }
    /// The neighbour's fighters as the server founded them, at full strength and without gear, as it reckons them.
    std::vector<server::FighterStats> defendersOf(server::PlayerId host) {
        std::vector<server::FighterStats> all;
        for (const auto& [id, role] : server->player(host).roles) {
            const RoleInfo* row = tables().getRoleInfo(role.def, role.level);
            if (row && isFighterClass(row->roleClass)) all.push_back(server::statsOf(*row));
        }
        return all;
    }
    static std::vector<server::FighterStats> zombiesOf(int town) {
        std::vector<server::FighterStats> all;
        const _townInfo& row = *tables().getTownInfo(town);
        for (const _monGenInfo& monster : *tables().getMonGenList(
                 server::monsterGroupOf(row, {.monsterLevel = static_cast<int16_t>(row.monGenId)}))) {
            all.push_back(server::statsOf(*tables().getRoleInfo(monster.roleId, monster.level)));
        }
        return all;
    }

    /// Of every squad of up to eight soldiers or gunners against every neighbour (or every town), the one whose
    /// enemy / squad ratio is nearest `ratio`.
    Matchup nearest(double ratio, bool raid) {
        Matchup best;
        double bestGap = 1e9;
        for (const int def : {SOLDIER, GUNNER}) {
            for (int level = 1; level <= 9; ++level) {
                for (int count = 1; count <= 8; ++count) {
                    const auto squad = statsOf(def, level, count);
                    const auto consider = [&](server::PlayerId host, int town, const auto& enemy) {
                        Matchup matchup{def, level, count, host, town, server::oddsBetween(squad, enemy)};
                        const double gap = std::abs(std::log(matchup.ratio() / ratio));
                        if (gap < bestGap) bestGap = gap, best = matchup;
                    };
                    if (raid) {
                        for (server::PlayerId host = test::SMALLEST_NEIGHBOUR; host <= test::LARGEST_NEIGHBOUR; ++host)
                            consider(host, 0, defendersOf(host));
                    } else {
                        for (const int town : {NEAREST_TOWN, 2, 3, 5, 8, FAR_TOWN}) consider(0, town, zombiesOf(town));
                    }
                }
            }
        }
        return best;
    }

    /// Enters with that squad alone, rich enough for any price, on the world map.
    void enterWith(const Matchup& matchup) {
        openWorldMap([&](Player& player) {
            player.gold = 50'000;
            player.roles.clear();
            constexpr const char* NAMES[] = {"Ann", "Bea", "Cal", "Dot", "Eli", "Fay", "Gil", "Hal"};
            for (int i = 0; i < matchup.count; ++i) have(player, matchup.def, matchup.level, NAMES[i]);
            if (matchup.town) haveTown(player, matchup.town, State::HeldByMonsters);
        });
        if (matchup.host)
            server->edit(matchup.host, [](Player& host) { host.raids.shieldedUntil = 0; });  // an earlier case's raid
    }
    server::Role& have(Player& player, int def, int level, const std::string& name) {
        return test::haveRole(tables(), player, def, level, name, server.now());
    }
    void askRaid(server::PlayerId host) {
        data().visitTown(static_cast<int>(host), VISIT_MODE_NORMAL);
        settle();
        ASSERT_EQ(mainScene().m_mode, MAIN_MODE_VISIT);
        press("btn_attack");
        ASSERT_TRUE(topDialog<FightQuestion>());
    }
    void askTown(int town) {
        tapTown(town);
        tap("tips1/btn_do");
        settle();
        ASSERT_TRUE(topDialog<FightQuestion>());
    }
    Color estimateColour() { return widget<Text>("text_estimate")->style().color; }
    void awaitEnd() {
        ASSERT_TRUE(playUntil([] { return topDialog<WinDialog>(); }, 240));
        settle();
    }
};

/// The band for an enemy / squad ratio, as the player is told the rule: within a tenth either way it could go either
/// way; from 1.25 times the squad's strength it is in the player's favour, and from 1.8 times the enemy's hopeless.
int bandOf(int squad, int enemy) {
    const int64_t stronger = std::max(squad, enemy), weaker = std::min(squad, enemy);
    const int64_t hundredths = (stronger * 100 + weaker / 2) / weaker;
    if (hundredths < 110) return FIGHT_EVEN;
    if (squad >= enemy) return hundredths >= 125 ? FIGHT_FAVOURED : FIGHT_LIKELY_WON;
    return hundredths >= 180 ? FIGHT_HOPELESS : FIGHT_LIKELY_LOST;
}

std::string twoDecimals(int stronger, int weaker) {
    const int64_t hundredths = (int64_t{stronger} * 100 + weaker / 2) / weaker;
    return format("%lld.%02lld", static_cast<long long>(hundredths / 100), static_cast<long long>(hundredths % 100));
}

const char* colourName(Color colour) {
    if (colour == GREEN) return "green";
    if (colour == AMBER) return "amber";
    if (colour == RED) return "red";
    return "other";
}

// One table of cases, raids on neighbours and attacks on towns, from far in the player's favour to hopeless: each is
// asked through the visit's Raid button or the world map's panel, the words, ratio and colour are held against the
// rule, and the fight is played out. The table of what was shown and how each fight ended is printed.
TEST_F(FightBandsTest, AreToldAlikeOnRaidsAndTownsAndHoldInTheFight) {
    struct Case {
        double ratio;  // enemy / squad, the nearest matchup to which is fought
        bool raid;
        int band;
    };
    const Case cases[] = {
        {0.55, true, FIGHT_FAVOURED}, {0.86, true, FIGHT_LIKELY_WON}, {0.955, true, FIGHT_EVEN},
        {1.04, true, FIGHT_EVEN},     {1.4, true, FIGHT_LIKELY_LOST}, {2.6, true, FIGHT_HOPELESS},
        {0.6, false, FIGHT_FAVOURED}, {0.96, false, FIGHT_EVEN},      {3.0, false, FIGHT_HOPELESS},
    };
    std::printf("%-24s %6s %6s %6s  %-72s %-6s %s\n", "fight", "squad", "enemy", "ratio", "words", "colour", "won");
    for (const Case& fight : cases) {
        const Matchup matchup = nearest(fight.ratio, fight.raid);
        SCOPED_TRACE(format("%s %d, %d x %d of level %d", fight.raid ? "neighbour" : "town",
                            fight.raid ? static_cast<int>(matchup.host) : matchup.town, matchup.count, matchup.def,
                            matchup.level));
        enterWith(matchup);
        fight.raid ? askRaid(matchup.host) : askTown(matchup.town);
        const FightOdds& odds = data().m_fightOdds;
        ASSERT_EQ(odds.squadPower, matchup.odds.squad) << "the server reckons the squad as the table does";
        ASSERT_EQ(odds.enemyPower, matchup.odds.enemy);
        EXPECT_EQ(bandOf(odds.squadPower, odds.enemyPower), fight.band);
        EXPECT_EQ(odds.estimate, fight.band);
        EXPECT_EQ(textOf("text_squad_power"), std::to_string(odds.squadPower));
        EXPECT_EQ(textOf("text_enemy_power"), std::to_string(odds.enemyPower));

        const std::string words = textOf("text_estimate");
        const bool ahead = odds.squadPower >= odds.enemyPower;
        const std::string ratio =
            ahead ? twoDecimals(odds.squadPower, odds.enemyPower) : twoDecimals(odds.enemyPower, odds.squadPower);
        const std::string said = text(format("S_FIGHT_SHORT_%d", fight.band));
        EXPECT_THAT(words, AllOf(StartsWith(said.substr(0, 8)), HasSubstr(ratio)));
        const Color expected = fight.band <= FIGHT_LIKELY_WON ? GREEN : fight.band == FIGHT_EVEN ? AMBER : RED;
        const Color colour = estimateColour();
        EXPECT_EQ(colour, expected) << words;

        press("btn_fight");
        ASSERT_NO_FATAL_FAILURE(awaitEnd());
        const bool won = data().m_battleResult[BATTLE_RESULT_OUTCOME] == BATTLE_WON;
        if (fight.band == FIGHT_FAVOURED || fight.band == FIGHT_HOPELESS) {
            EXPECT_EQ(won, fight.band == FIGHT_FAVOURED) << "what is called sure goes so";
        }
        std::printf("%-24s %6d %6d %6.3f  %-72s %-6s %s\n",
                    format("%s %d, %dx%d L%d", fight.raid ? "raid" : "town",
                           fight.raid ? static_cast<int>(matchup.host) : matchup.town, matchup.count, matchup.def,
                           matchup.level)
                        .c_str(),
                    odds.squadPower, odds.enemyPower, matchup.ratio(), words.c_str(), colourName(colour),
                    won ? "yes" : "no");
        endSession();
    }
}

// The squad is weaker than at the last question, and the question says why: a fighter wounded since, and an axe worn
// out. What is left is about as strong as the defenders, which could go either way.
IN_EVERY_LANGUAGE(FightQuestionScreens, FightBandsTest);

TEST_P(FightQuestionScreens, AnEvenRaidSaysWhyTheSquadIsWeakerThanAtTheLastQuestion) {
    const Matchup matchup = nearest(0.955, true);  // as the raid at 92 against 88 was
    enterWith(matchup);
    int tam = 0, nell = 0;
    server->edit(account.playerId, [&](Player& player) {
        tam = have(player, SOLDIER, 1, "Tam").id;
        server::Role& first = player.roles.begin()->second;
        first.name = "Nell";
        first.equipment[0] = {AXE, 1};  // one fight left in it
        nell = first.id;
    });
    reenterTown();
    askRaid(matchup.host);
    EXPECT_EQ(textOf("text_change"), "") << "nothing to compare with";
    const int before = data().m_fightOdds.squadPower;
    press("btn_fight_cancel");

    serverDoes([&](server::Request& request) {
        server::Role& wounded = request.player().roles.at(tam);
        wounded.hp = 1, wounded.hpTime = request.now();
        server::Role& worn = request.player().roles.at(nell);
        worn.equipment[0] = {};  // as the last fight leaves it
        server::tellRole(request, worn);
    });
    press("btn_attack");
    ASSERT_TRUE(topDialog<FightQuestion>());
    EXPECT_EQ(data().m_fightOdds.squadPower, matchup.odds.squad);
    EXPECT_EQ(data().m_fightOdds.estimate, FIGHT_EVEN);
    const std::string why =
        LStrings::format("S_FIGHT_WHY_JOIN", LStrings::format("S_FIGHT_WHY_WORN", "Nell", text("S_ITEM_AXE")),
                         LStrings::format("S_FIGHT_WHY_WOUNDED", "Tam"));
    EXPECT_EQ(textOf("text_change"), LStrings::format("S_FIGHT_Q_CHANGED_WHY", std::to_string(before), why));
    EXPECT_EQ(estimateColour(), AMBER);
    saveScreen("fight_question_even");

    // Against other defenders the same squad is reckoned anew, and the question says so.
    press("btn_fight_cancel");
    press("btn_back");
    const server::PlayerId other =
        matchup.host == test::SMALLEST_NEIGHBOUR ? test::LARGEST_NEIGHBOUR : test::SMALLEST_NEIGHBOUR;
    askRaid(other);
    if (data().m_fightOdds.squadPower != matchup.odds.squad) {
        EXPECT_EQ(textOf("text_change"),
                  LStrings::format("S_FIGHT_Q_CHANGED_WHY", std::to_string(matchup.odds.squad),
                                   LStrings::format("S_FIGHT_WHY_ENEMY", server->player(matchup.host).name)));
    } else {
        EXPECT_EQ(textOf("text_change"), "");
    }
}

// Each change in the squad since the last question is named, against the squad as the client holds it.
TEST_F(FightBandsTest, EveryChangeInTheSquadIsNamed) {
    enterWith({.def = SOLDIER, .level = 3, .count = 2});
    server->edit(account.playerId, [&](Player& player) { player.roles.begin()->second.equipment[0] = {AXE, 4}; });
    reenterTown();
    std::vector<int> squad;
    for (const auto& [id, role] : data().m_roles) squad.push_back(static_cast<int>(id));
    ASSERT_EQ(squad.size(), 2u);
    const RoleData& ann = *data().getRole(squad[0]);
    const RoleData& bea = *data().getRole(squad[1]);
    const FightOdds now{.kind = FIGHT_RAID, .id = 5, .known = true, .squadPower = 300, .going = squad};
    const auto look = [&] { return FightQuestion::lookOf(now, "Ida Marsh"); };
    const std::string axe = text("S_ITEM_AXE");

    struct Case {
        const char* what;
        std::function<void(FightLook&)> change;
        std::string said;
    };
    const Case cases[] = {
        {"the same power", [](FightLook& before) { before.squadPower = 300; }, ""},
        {"healed", [](FightLook& before) { before.members[1].going = false; },
         LStrings::format("S_FIGHT_WHY_HEALED", bea.m_name)},
        {"gone", [](FightLook& before) { before.members.push_back({.id = 999, .name = "Zed", .going = true}); },
         LStrings::format("S_FIGHT_WHY_GONE", "Zed")},
        {"joined", [](FightLook& before) { before.members.pop_back(); },
         LStrings::format("S_FIGHT_WHY_JOINED", bea.m_name)},
        {"levelled", [](FightLook& before) { --before.members[1].level; },
         LStrings::format("S_FIGHT_WHY_LEVEL", bea.m_name, std::to_string(bea.m_level))},
        {"put on", [](FightLook& before) { before.members[0].items = {}; },
         LStrings::format("S_FIGHT_WHY_ON", ann.m_name, axe)},
        {"took off", [](FightLook& before) { before.members[1].items[0] = AXE, before.members[1].durability[0] = 3; },
         LStrings::format("S_FIGHT_WHY_OFF", bea.m_name, axe)},
        {"nothing that it can name", [](FightLook&) {}, ""},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.what);
        FightLook before = look();
        before.squadPower = 320;
        change.change(before);
        const std::string said = FightQuestion::changeText(before, now, "Ida Marsh");
        if (before.squadPower == now.squadPower) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said, change.said.empty() ? LStrings::format("S_FIGHT_Q_CHANGED", "320")
                                                : LStrings::format("S_FIGHT_Q_CHANGED_WHY", "320", change.said));
        }
    }
}

// A strike-back on a town whose gates are shut after a raid: the Raid button is grey and counts down the time on it,
// the note beside it says why, and no question opens until the gates open.
IN_EVERY_LANGUAGE(GateScreens, FightBandsTest);

TEST_P(GateScreens, ShutGatesGreyTheRaidButtonWithTheTimeLeft) {
    constexpr int SHUT_FOR = 18 * 60 + 13;
    const server::PlayerId host = test::SMALLEST_NEIGHBOUR + 3;
    enterWith(nearest(0.5, true));
    server->edit(account.playerId, [&](Player& player) {
        player.raids.suffered = {{1, server.now() - 600, host, true, {100, 50, 20, 0}}};
    });
    server->edit(host, [&](Player& neighbour) { neighbour.raids.shieldedUntil = server.now() + SHUT_FOR; });
    goHome();
    press("btn_pvp");
    press("ListView_0/#0/btn_visit");  // to strike back
    ASSERT_EQ(mainScene().m_mode, MAIN_MODE_VISIT);
    play(2);
    const auto shutFor = [&] { return static_cast<int>(server->player(host).raids.shieldedUntil - server.now()); };
    ASSERT_THAT(shutFor(), AllOf(Gt(SHUT_FOR - 10), Le(SHUT_FOR)));
    EXPECT_TRUE(isShown("btn_attack"));
    EXPECT_FALSE(canTap("btn_attack"));
    // The countdowns tick once a second, and may stand a second behind.
    const auto clock = [](int seconds) { return format("%d:%02d", seconds / 60, seconds % 60); };
    EXPECT_THAT(textOf("btn_attack/txt_price"), testing::AnyOf(clock(shutFor()), clock(shutFor() + 1)));
    EXPECT_EQ(widget<Image>("btn_attack/img_priceicon")->frameName(), "ui_clock.png");
    EXPECT_TRUE(isShown("p_noraid"));
    EXPECT_THAT(textOf("text_noraid"),
                testing::AnyOf(LStrings::format("S_VISITTOWN_FAIL_1", Common::getTimeString(shutFor())),
                               LStrings::format("S_VISITTOWN_FAIL_1", Common::getTimeString(shutFor() + 1))));
    saveScreen("visit_gates_shut");
    tapAt(widget("btn_attack")->worldBounds().center());
    settle();
    EXPECT_FALSE(topDialog<FightQuestion>()) << "the question is not offered";

    play(60);
    EXPECT_THAT(textOf("btn_attack/txt_price"), AnyOf(clock(shutFor()), clock(shutFor() + 1)))
        << "it counts down, once a second";
    EXPECT_LT(shutFor(), 18 * 60);
    for (int minute = 0; minute < 18; ++minute) skip(60);
    play(1);
    EXPECT_TRUE(canTap("btn_attack"));
    EXPECT_FALSE(isShown("p_noraid"));
    EXPECT_EQ(textOf("btn_attack/txt_price"), std::to_string(server::raidPrice(player(), server->player(host)).count));
    press("btn_attack");
    EXPECT_TRUE(topDialog<FightQuestion>());
}

// The Retreat question is open when the fight ends: the result takes its place over the battle, rather than the two
// dark backgrounds one over the other.
TEST_F(FightBandsTest, AResultDuringTheRetreatQuestionClosesIt) {
    const Matchup matchup = nearest(0.3, true);
    enterWith(matchup);
    askRaid(matchup.host);
    press("btn_fight");
    ASSERT_EQ(mainScene().m_mode, MAIN_MODE_PVP);
    press("btn_cancel");
    ASSERT_TRUE(topDialog<MessageDialog>());
    ASSERT_NO_FATAL_FAILURE(awaitEnd());
    EXPECT_FALSE(MessageDialog::shared()->isOpen());
    EXPECT_EQ(std::ranges::count_if(Dialog::m_openDialogs, [](const auto& dialog) { return dialog->isOpen(); }), 1);
    EXPECT_EQ(data().m_battleResult[BATTLE_RESULT_OUTCOME], BATTLE_WON) << "and no retreat was reported";
    saveScreen("battle/result_over_retreat_question");
}

// The guide's word on a won fight fits the enemy: zombies drop what they carry, a mayor's defenders give way.
TEST_F(FightBandsTest, TheGuideSpeaksOfTheEnemyThatWasBeaten) {
    struct Case {
        bool raid;
        int talk;
    };
    for (const auto& [raid, talk] : {Case{true, TALK_RAID_VICTORY}, Case{false, TALK_VICTORY}}) {
        SCOPED_TRACE(raid ? "raid" : "town");
        const Matchup matchup = nearest(0.4, raid);
        enterWith(matchup);
        for (const int id : {TALK_VICTORY, TALK_RAID_VICTORY}) settings().setBool(TalkManager::heardKey(id), false);
        raid ? askRaid(matchup.host) : askTown(matchup.town);
        press("btn_fight");
        ASSERT_NO_FATAL_FAILURE(awaitEnd());
        // She speaks in the town, once the result's page, which its spoils and fallen fill, has gone.
        play(0.5f);
        EXPECT_TRUE(HelperTalk::shownBoxes().empty());
        press("btn_return");
        if (!raid) goHome();
        EXPECT_TRUE(playUntil([] { return !HelperTalk::shownBoxes().empty(); }));
        EXPECT_EQ(textOf("helper_talk/text_msg"), text(format("S_TALK_%d_1", talk)));
        endSession();
    }
}

}  // namespace
