/*
 * A broadcast brings a guest to the town, a tap on the guest's figure opens the hiring, and the
 * new survivor is armed from the roster. The town is then entered anew, so the name and the weapon
 * read at the end are those that were kept, and the client's model is held against the server's.
 */
#include "Dialogs/People/DialogNewSurvivor.h"
#include "Town/Animal.h"
#include "tests/Dialogs/PeopleTest.h"

namespace {

using NewcomerTest = PeopleTest;

TEST_F(NewcomerTest, AGuestWhoHeardTheRadioIsHiredArmedAndStillThereNextTime) {
    server.fixDraws(0);  // every guest is a soldier
    enter([](server::Player& player) { player.items[MACHETE] = 1; });
    play(1.2f);
    select(building(BuildingType::Broadcast));
    press("ui_b_info2.png");
    press("btn_sendbroadcast");
    if (topDialog()) press("button_close");

    ASSERT_FALSE(data().m_guests.empty());
    const uint32_t id = data().m_guests.begin()->first;
    // The model knows the guest before its figure stands in the town.
    ASSERT_TRUE(playUntil([&] { return town().getRole(id) != nullptr; }));
    const Animal& guest = *town().getRole(id);
    lookAt(guest);
    tapAt(screenPointOf(guest) + engine::Vec2(0, 24));
    press("btn_guyong");
    ASSERT_TRUE(topDialog<DialogNewSurvivor>());
    press("button_close");
    const std::string name = data().getRole(id)->m_name;

    press("btn_survivors");
    press(cell(id));
    press("p_item0");
    press("lv_items/#0");
    press("btn_ok");

    reenterTown();
    press("btn_survivors");
    press(cell(id));
    EXPECT_EQ(textOf("text_selsurvivor_name"), name);
    EXPECT_EQ(textOf("p_item0/txt_name"), text("S_ITEM_MACHETE"));
    expectModelMatchesServer();
}

}  // namespace
