/*
 * Plays through the dialogs about people in a town: hiring guests, equipping, dismissing and
 * healing survivors, picking one from a list, and losing one when the town is unhappy. A test sets
 * up the player in the callback of enter, presses widgets by name, then compares toasts and texts
 * with the player the server holds. serverDoes changes the server's side in the middle of a test,
 * and skip moves time on for wounds, guests and departures. The screen tests at the end walk
 * through the same dialogs and save pictures of them.
 */
#include "Common/NameManage.h"
#include "Common/TalkIds.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/People/DialogNewSurvivor.h"
#include "Dialogs/People/DialogSurvivors.h"
#include "Dialogs/People/DialogTreatment.h"
#include "Dialogs/People/Dlg_Guest.h"
#include "Dialogs/People/Pickers.h"
#include "server/rules/Goods.h"
#include "tests/Dialogs/PeopleTest.h"

using namespace engine;
using namespace server::RoleDef;
using server::Player;

namespace {

class SurvivorsTest : public PeopleTest {
public:
    /// A soldier, a gunner and a doctor of level 1 come by; the dialog opens on the first.
    void welcomeGuests() {
        serverDoes([](server::Request& request) {
            // Guests stay for 100 seconds, so a test that wants them gone skips 101.
            request.session().guestsLeave = request.now() + 100;
            for (const int def : {Soldier, Gunner, Doctor}) {
                const server::Role guest = makeRole(request, def, 1, "");
                // The session holds the guest for the server; the reply below tells the client,
                // whose m_guests tapGuest reads.
                request.session().guests[guest.id] = guest;
                request.reply(Msg::OnGuestRoleCome, guest.id, guest.def, guest.level);
            }
        });
        tapGuest();
    }
    void tapGuest() {
        // Needs at least one guest in m_guests, since begin() is dereferenced unchecked. A test
        // about a guest who has gone must keep the id and raise the event itself.
        hx::raise(nullptr, EVT_GUEST_TAP, data().m_guests.begin()->first);
        settle();
    }
    void woundEverybody(Player& player) {
        // Healing is counted from hpTime, so it has to be set along with hp. Roles added after
        // this call stay unhurt, so call it last in the setup.
        for (auto& [id, role] : player.roles) role.hp = 0, role.hpTime = server.now();
    }
    /// More than any list has room for.
    void haveACrowd(Player& player) {
        const char* const names[] = {"Ann", "Christopher", "Maggie", "Theo", "Rosalind"};
        const int trades[] = {Gunner, Doctor, Soldier, Farmer};
        // Trades repeat every 4, names every 5 and levels every 10. The last one, i = 23, is a
        // farmer of level 4 called Theo.
        for (int i = 0; i < 24; ++i) have(player, trades[i % 4], 1 + i % 10, names[i % 5]);
        for (const int kind : {3001, 3101, 3201, 3301}) {
            // The higher the grade, the fewer there are: three of 3001, two of 3002 and one of
            // 3003.
            for (int grade = 0; grade < 3; ++grade) player.items[kind + grade] = 3 - grade;
        }
    }
    // Both counts are taken from the dialog on top, so the one that is meant must be open and
    // uncovered.
    int cells() { return widget<GridView>({topDialog(), "grid"})->itemCount(); }
    int rows() { return widget<ListView>({topDialog(), "lv_items"})->rowCount(); }
};

TEST_F(SurvivorsTest, GuestsArePagedInARingAndOneIsHiredOnceForExactlyThePrice) {
    enter([](Player& player) { player.gold = 180; });
    welcomeGuests();
    // From the soldier, back wraps round to the doctor at 200, forward wraps to the soldier at
    // 120, and forward again reaches the gunner at 180. The test stops there because that is
    // exactly the gold in hand.
    const std::pair<const char*, const char*> pages[] = {{"btn_p", "200"}, {"btn_n", "120"}, {"btn_n", "180"}};
    for (const auto& [button, price] : pages) {
        press(button);
        EXPECT_EQ(textOf("text_needgold"), price);
    }

    const Vec2 hireButton = centerOf("btn_guyong");
    // Both taps land before the first answer can arrive. A second request sent for the same guest
    // would show up as a toast below. The second tap goes to a point measured beforehand, so it
    // does not depend on the button still being there.
    holdLink(true);
    tap("btn_guyong");
    tapAt(hireButton);
    holdLink(false);
    settle();
    EXPECT_THAT(takeToasts(), testing::IsEmpty());
    EXPECT_FALSE(topDialog<Dlg_Guest>());
    ASSERT_TRUE(topDialog<DialogNewSurvivor>());
    // Named from the lists, the server keeps the name's line, which every language shows in its own words.
    const std::string kept = player().roles.at(idOf(Gunner)).name;
    EXPECT_THAT(kept, testing::StartsWith("S_NAME_"));
    EXPECT_THAT(textOf("text_newmember_name"), testing::StartsWith(NameManage::getInstance()->shownName(kept)));
    EXPECT_NE(NameManage::getInstance()->shownName(kept), kept);
    EXPECT_EQ(player().gold, 0);
    expectModelMatchesServer();
}

TEST_F(SurvivorsTest, DiamondsMakeUpForMissingGoldUnlessTheGuestHasLeft) {
    enter([](Player& player) { player.gold = 0, player.diamonds = 10; });
    welcomeGuests();
    press("btn_guyong");
    // The soldier costs 120 gold and none is in hand, so the whole price is turned into 2
    // diamonds, which leaves 8 of 10.
    EXPECT_EQ(textOf({topDialog<DialogUseGold>(), "btn_ok"}), "2");
    press("btn_ok");
    EXPECT_EQ(player().diamonds, 8);
    press("button_close");

    tapGuest();
    press("btn_guyong");
    // The guests leave while the question about diamonds is still open; agreeing to it then must
    // hire nobody and leave the guest dialog standing.
    skip(101);
    ASSERT_TRUE(data().m_guests.empty());
    press("btn_ok");
    EXPECT_THAT(takeToasts(), testing::IsEmpty());
    EXPECT_TRUE(topDialog<Dlg_Guest>());
}

// The tap on a guest may reach the HUD after the guest has gone: no dialog opens for nobody, the first time or later.
TEST_F(SurvivorsTest, AGuestWhoHasLeftOpensNoDialog) {
    enter();
    welcomeGuests();
    // Kept now, because m_guests will be empty by the time the late tap is raised.
    const uint32_t first = data().m_guests.begin()->first;
    press("button_close");
    skip(101);
    ASSERT_TRUE(data().m_guests.empty());
    hx::raise(nullptr, EVT_GUEST_TAP, first);
    settle();
    EXPECT_FALSE(topDialog());
    EXPECT_THAT(layoutFaults(), testing::IsEmpty());
}

TEST_F(SurvivorsTest, AFullTownHiresNobody) {
    // The 24 come on top of the 3 survivors a town starts with.
    enter([&](Player& player) { haveACrowd(player); });
    welcomeGuests();
    press("btn_guyong");
    EXPECT_TOAST("S_HIREROLERESULT_1");
    EXPECT_TRUE(topDialog<Dlg_Guest>());
}

TEST_F(SurvivorsTest, AFighterIsEquippedThroughThePicker) {
    enter([&](Player& player) {
        // A durability of 0 leaves the vest in the slot but worn out, so the slot shows as empty
        // and can be filled again.
        have(player, Gunner, 1).equipment[0] = {VEST, 0};
        player.items[MACHETE] = player.items[VEST] = 1;
    });
    press("btn_survivors");
    EventLog talks{EVT_HELP_TALK};
    EXPECT_FALSE(isShown("p_item0")) << "the first is a farmer";
    press(cell(idOf(Gunner)));
    EXPECT_FALSE(isShown("p_item0/img_icon")) << "the vest is worn out";

    press("p_item0");
    EXPECT_EQ(rows(), 2) << "seeds are not listed";
    press("lv_items/@3301");
    // Closing the picker with a row chosen must not carry that choice over to the next opening.
    press("button_close");
    press("p_item0");
    press("btn_ok");
    ASSERT_TRUE(topDialog<DialogItemSelect>()) << "the earlier choice is forgotten";
    EXPECT_TOAST("S_PICKER_CHOOSE_FIRST");

    press("lv_items/@3101");
    // The vest is taken away on the server after it was chosen, so the refusal comes from the
    // server and not from the list.
    serverDoes([](server::Request& request) { take(request, {VEST, 1}); });
    press("btn_ok");
    EXPECT_TOAST("S_SETROLEITEM_FAIL_1");

    press("p_item0");
    press("lv_items/@3301");
    press("btn_ok");
    EXPECT_TOAST("S_SETROLEITEM_OK");
    // Exactly one event: neither the cancelled choice nor the refused vest may have raised the
    // talk.
    EXPECT_THAT(talks.events, testing::ElementsAre(testing::Field(&hx::_Event::p1, TALK_EQUIPPED)));
    EXPECT_EQ(textOf("txt_durable"), "10 / 10");
    EXPECT_THAT(textOf("text_selsurvivor_attrib"), testing::HasSubstr("30 (+6)"));
    // The machete is still good, so a tap on the filled slot opens no picker.
    press("p_item0");
    EXPECT_FALSE(topDialog<DialogItemSelect>());
    expectModelMatchesServer();
}

TEST_F(SurvivorsTest, ADismissalNeedsAYesAndLeavesNobodySelected) {
    enter([&](Player& player) { have(player, MARA, 1), have(player, Dog, 1); });
    // Looked up beforehand, since the farmer cannot be found by trade once dismissed.
    const int farmer = idOf(Farmer);
    press("btn_survivors");
    press("survivor_btn_fire");
    // Closing the question counts as a no, so all 3 are still listed.
    press("button_close");
    EXPECT_EQ(cells(), 3) << "heroes and dogs are not listed";

    press("survivor_btn_fire");
    press("btn_ok");
    EXPECT_EQ(cells(), 2);
    EXPECT_FALSE(player().roles.contains(farmer));
    EXPECT_TRUE(isShown("p_nobody"));
    EXPECT_FALSE(isShown("p_info"));
    expectModelMatchesServer();
}

TEST_F(SurvivorsTest, TreatmentListsTheFightersAndChargesOnceForEverybody) {
    enter([&](Player& player) { woundEverybody(player), player.diamonds = 10; });
    skip(10);
    press("btn_treatment");
    EXPECT_EQ(cells(), 2);
    EXPECT_EQ(textOf("text_btntreatment_need_gamegold"), "5") << "the farmer counts too";

    // With the link held, the second tap comes before the first is answered. Charging twice would
    // leave 0 diamonds, while one charge of 5 leaves 5.
    holdLink(true);
    tap("btn_treatmentall_now");
    tap("btn_treatmentall_now");
    holdLink(false);
    settle();
    EXPECT_THAT(takeToasts(), testing::Contains(text("S_ROLE_TREATMENTALL_OK")));
    EXPECT_EQ(player().diamonds, 5);
    EXPECT_FALSE(data().haveWounded());
    EXPECT_FALSE(topDialog());
}

// A wounded survivor carries a mark on his face, and his card says when he is well; both go when he is. The hero's
// panel says it as the card does.
TEST_F(SurvivorsTest, AWoundIsMarkedOnTheFaceAndItsTimeOnTheCard) {
    enter([&](Player& player) {
        have(player, Gunner, 3, "Gus");
        have(player, MARA, 1);
        // Comes after both additions, so that the gunner and the hero are wounded too.
        woundEverybody(player);
    });
    const struct {
        const char* button;
        int def;
        int cell;
        const char* time;
    } cards[] = {{"btn_survivors", Gunner, idOf(Gunner), "text_wound"}, {"btn_hero", MARA, MARA, "txt_treatmenttime"}};
    const auto healing = [&](int def) { return data().getRoleByDef(def)->getTreatmentTime(); };
    for (const auto& card : cards) {
        SCOPED_TRACE(card.button);
        press(card.button);
        press(cell(card.cell));
        // The next step skips 60 seconds and expects the time still to be running. For the hero
        // this also checks that the wound has outlasted the gunner's whole pass.
        ASSERT_GT(healing(card.def), 60);
        // The hero is excused from the mark on the face; for her the time on the panel is what
        // counts.
        EXPECT_TRUE(isShown(cell(card.cell) + "/img_wound") || card.def == MARA);
        // It counts down once a second, and may stand a second behind.
        EXPECT_THAT(textOf(card.time), testing::AnyOf(LStrings::format("S_ROLE_TREATMENTTIME_INFO",
                                                                       Common::getTimeString(healing(card.def))),
                                                      LStrings::format("S_ROLE_TREATMENTTIME_INFO",
                                                                       Common::getTimeString(healing(card.def) + 1))));
        const std::string before = textOf(card.time);
        skip(60);
        EXPECT_NE(textOf(card.time), before) << "it counts down";
        // Read afresh after the 60 seconds: a wound of 300 would have 240 left, so 241 are skipped
        // and it is over by one second.
        skip(healing(card.def) + 1);
        EXPECT_EQ(textOf(card.time), "");
        EXPECT_FALSE(isShown(cell(card.cell) + "/img_wound"));
        press({topDialog(), "button_close"});
    }
}

TEST_F(SurvivorsTest, WithoutDiamondsAnAdHeals) {
    enter([&](Player& player) { woundEverybody(player), player.diamonds = 0; });
    press("btn_treatment");
    press("btn_treatmentall_now");
    EXPECT_TOAST("S_ROLE_TREATMENTALL_FAIL_1");
    press("btn_showad");
    // An ad broken off heals nobody and must leave the button usable for a second try.
    abandonAd();
    EXPECT_TRUE(data().haveWounded());
    press("btn_showad");
    finishAd();
    EXPECT_TOAST("S_ROLE_TREATMENTALL_OK");
    EXPECT_FALSE(data().haveWounded());
}

TEST_F(SurvivorsTest, TheSurvivorPickerReportsTheRowTappedLastInAnyWindow) {
    // The crowd is added last, so the newest id belongs to an ordinary survivor. The list shows 24
    // + 3 = 27 rows, without the hero and the dog.
    enter([&](Player& player) { have(player, MARA, 1), have(player, Dog, 1), haveACrowd(player); });
    int picked = 0;
    showNew<DialogSurvivorSelect>(hud(), [&](Ref* picker, int result) {
        // Other results are ignored, so picked stays 0 unless the choice is confirmed.
        if (result == PickerDialog::PICKED) picked = static_cast<DialogSurvivorSelect*>(picker)->m_selectedRoleId;
    });
    settle();
    EXPECT_EQ(rows(), 27);
    EventLog talks{EVT_HELP_TALK};
    press("lv_items/#0");
    EXPECT_THAT(talks.events, testing::ElementsAre(testing::Field(&hx::_Event::p1, TALK_GUARD_PICKED)));
    dragBy("lv_items/#1", {0, 60});
    EXPECT_FALSE(isShown("p_seleted")) << "a touch clears the choice, and a drag makes none";

    // One window is squarer and one much wider; the body must stay centred and both buttons within
    // reach in each.
    for (const auto& [width, height] : {std::pair{1024, 768}, {1260, 540}}) {
        resizeWindow(width, height);
        settle();
        EXPECT_NEAR(centerOf({topDialog(), "Panel_body"}).x, stage().visibleRect().center().x, 1);
        EXPECT_NEAR(centerOf({topDialog(), "Panel_body"}).y, stage().visibleRect().center().y, 1);
        EXPECT_TRUE(canTap("btn_ok") && canTap("button_close"));
    }
    press("lv_items/#26");
    press("btn_ok");
    // Row 26 is the last of 27 and holds the survivor added last, not the row tapped first.
    EXPECT_EQ(picked, player().lastUid);
}

TEST_F(SurvivorsTest, OnlyTimeInTheTownCountsTowardsLeaving) {
    const auto playMinutes = [&](int minutes) {
        for (int minute = 0; minute < minutes; ++minute) skip(60);
    };
    enter([&](Player& player) { player.happiness = 20; });
    const size_t everybody = player().roles.size();
    playMinutes(12);
    endSession();
    // A whole day passes between the sessions. The count must go on from 12 minutes: 12 + 7 = 19
    // keeps everybody, and one more makes 20.
    advanceClocks(24 * 3600);
    reenterTown();
    playMinutes(7);
    EXPECT_EQ(player().roles.size(), everybody);
    playMinutes(1);
    EXPECT_EQ(player().roles.size(), everybody - 1);
}

// Builds SurvivorScreens on SurvivorsTest, so the TEST_P bodies below can use its helpers. It has
// to stand before them.
IN_EVERY_LANGUAGE(SurvivorScreens, SurvivorsTest);

TEST_P(SurvivorScreens, WithACrowd) {
    enter([&](Player& player) {
        haveACrowd(player);
        woundEverybody(player);
    });
    // Set by hand before the dialog opens, which spares the twenty unhappy minutes a real
    // departure takes.
    data().m_survivorLeft = true;
    press("btn_survivors");
    press(cell(idOf(Gunner)));
    saveScreen("survivors");
    press("p_item0");
    press("lv_items/@3003");
    saveScreen("select_item");
    press("lv_items/@3303");
    press("btn_ok");
    for (int second = 0; second < 6; ++second) skip(1);  // for the toast to go
    saveScreen("survivors_equipped");
    press(cell(player().lastUid));
    press("button_close");

    press("btn_treatment");
    saveScreen("treatment");
    press("button_close");
    showNew<DialogSurvivorSelect>(hud());
    press("lv_items/#1");
    saveScreen("select_survivor");
    press("button_close");

    welcomeGuests();
    press("btn_n");
    saveScreen("guest");
    press("button_close");
    // Opened directly for a doctor of the crowd, because a full town cannot hire one.
    DialogNewSurvivor::showShared(hud(), idOf(Doctor));
    saveScreen("new_survivor");
}

// Only the newest ordinary survivor walks off, and only after twenty minutes of play at 50 or below.
TEST_P(SurvivorScreens, SomebodyLeavesATownThatStaysUnhappy) {
    const auto playMinutes = [&](int minutes) {
        for (int minute = 0; minute < minutes; ++minute) skip(60);
    };
    const auto setHappiness = [&](int value) {
        serverDoes([&](server::Request& request) {
            // give and take are each handed a positive amount: from 51 to 50 takes 1, from 50 to
            // 60 gives 10.
            const int change = value - request.player().happiness;
            change > 0 ? give(request, {ResKind::Happiness, change}) : take(request, {ResKind::Happiness, -change});
        });
    };
    int ann = 0, ben = 0;
    enter([&](Player& player) {
        player.happiness = 51;
        ben = have(player, Farmer, 1, "Ben").id;
        ann = have(player, Soldier, 1, "Ann").id;
        have(player, MARA, 1, "Mara");  // the newest of all
    });
    const size_t everybody = player().roles.size();
    playMinutes(30);
    EXPECT_EQ(player().roles.size(), everybody);

    takeToasts();
    setHappiness(50);
    EXPECT_THAT(takeToasts(), testing::Contains(text("S_HAPPINESSLOW")));
    playMinutes(15);
    setHappiness(60);  // a garden, a victory: and the count starts again
    playMinutes(1);
    setHappiness(50);
    // If the first 15 minutes still counted, 15 + 19 = 34 would be well past twenty and somebody
    // would have left.
    playMinutes(19);
    EXPECT_EQ(player().roles.size(), everybody);
    EXPECT_FALSE(data().m_survivorLeft);

    takeToasts();
    // The twentieth minute takes Ann, who came after Ben. Mara is newer still, but heroes do not
    // leave.
    playMinutes(1);
    EXPECT_FALSE(player().roles.contains(ann));
    EXPECT_TRUE(player().roles.contains(ben));
    EXPECT_TRUE(data().getRoleByDef(MARA));
    EXPECT_FALSE(data().getRole(ann));
    EXPECT_THAT(takeToasts(), testing::Contains(LStrings::format("S_SURVIVORLEAVE", "Ann")));
    // Each departure starts a new count of twenty, so Ben stays through 19 minutes and goes with
    // the next.
    playMinutes(19);
    EXPECT_TRUE(player().roles.contains(ben));
    playMinutes(1);
    EXPECT_FALSE(player().roles.contains(ben));

    for (int second = 0; second < 6; ++second) skip(1);  // for the toast to go
    press("btn_survivors");
    EXPECT_TRUE(isShown("txt_survivor_leave"));
    saveScreen("survivors_someone_left");
}

TEST_P(SurvivorScreens, WithNobody) {
    enter([](Player& player) { player.roles.clear(); });
    press("btn_survivors");
    saveScreen("survivors_empty");
    press("button_close");
    // Opened directly, since with nobody selected there is no equipment slot to tap.
    DialogItemSelect::showShared(hud());
    saveScreen("select_item_empty");
    press("button_close");
    showNew<DialogSurvivorSelect>(hud());
    saveScreen("select_survivor_empty");
    press("button_close");

    DialogTreatment::showShared(hud());
    saveScreen("treatment_empty");
    // Nobody is wounded, so the price is 0, and pressing the button is answered with a refusal
    // instead of a success.
    EXPECT_EQ(textOf("text_btntreatment_need_gamegold"), "0");
    press("btn_treatmentall_now");
    EXPECT_TOAST("S_ROLE_TREATMENTALL_FAIL_0");
}

}  // namespace
