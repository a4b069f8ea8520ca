/*
 * These tests open the workshop and the research lab on a player with a chosen stock, press the
 * real buttons and check toasts, counts and the state of the building. Most amounts follow from
 * the stock given on entry, so changing it changes the expected numbers further down. Several
 * tests close and reopen a dialog, because the choice made in it outlives the closing. The tests
 * that run in every language also save screens of the states they pass through.
 */
#include "Common/TalkIds.h"
#include "Dialogs/Buildings/DialogResearch.h"
#include "server/rules/Goods.h"
#include "tests/Dialogs/BuildingDialogTest.h"

using namespace engine;
using namespace BuildingType;

class WorkshopAndLabTest : public BuildingDialogTest {
public:
    static constexpr int RADISH_SEEDS = 1001, POTATO_SEEDS = 1002, WHEAT_SEEDS = 1003, SCRAP = 2101, MACHETE = 3301;

    // The map replaces the player's items instead of adding to them, so a test holds exactly what
    // it lists.
    void enterHolding(const std::map<int, int>& items) {
        enterWithLevels(3, 1, [&](server::Player& player) { player.items = items; });
    }
    // The whole list of toasts is compared, so a second toast fails the test just as a missing one
    // does.
    void expectToast(const std::string& key) { EXPECT_EQ(takeToasts(), std::vector{text(key)}); }
};
IN_EVERY_LANGUAGE(WorkshopAndLabScreens, WorkshopAndLabTest);

TEST_P(WorkshopAndLabScreens, Workshop) {
    enterHolding({{SCRAP, 13}, {2001, 9}});
    open(EVT_MENU_PRODUCE, Workshop);
    EXPECT_FALSE(isShown("btn_make_item") || isShown("text_needlevel"));
    saveScreen("workshop");

    press("lv_item/@3302");
    // A recipe above the building's level still lists its ingredients, but the needed level is
    // shown and the button is hidden.
    EXPECT_EQ(widget<ListView>("lv_src")->rowCount(), 3);
    EXPECT_EQ(textOf("text_needlevel"), LStrings::format("S_MAKEITEMNEEDLEVEL", 4));
    EXPECT_FALSE(isShown("btn_make_item"));
    saveScreen("workshop_too_low");

    press("btn_tab_4");
    EXPECT_TRUE(widget("btn_tab_4")->isHighlighted() && !widget("btn_tab_0")->isHighlighted());
    press("lv_item/@2201");
    saveScreen("workshop_recipe");
}

TEST_F(WorkshopAndLabTest, MakesOneThenAllThenIsRefused) {
    // One machete takes 4 scrap: 13 leave 9 after the first, the maximum then makes 9 / 4 = 2 more
    // and leaves 1, and the last press is refused for want of scrap.
    enterHolding({{SCRAP, 13}});
    open(EVT_MENU_PRODUCE, Workshop);
    press("lv_item/@3301");
    press("btn_make_item");
    expectToast("S_MAKEITEM_OK");
    EXPECT_EQ(textOf("lv_src/#0/text_item"), text(tables().getItemName(SCRAP)) + " 9/4");

    closeDialog();
    open(EVT_MENU_PRODUCE, Workshop);  // the choice is kept
    press("btn_make_item_max");
    // Making two at once still gives a single toast.
    expectToast("S_MAKEITEM_OK");
    EXPECT_EQ(data().getItemCount(MACHETE), 3);
    press("btn_make_item");
    expectToast("S_MAKEITEM_FAIL_3");
}

/// The talks that the game asks the guide for.
struct AskedTalks : hx::EventListener {
    AskedTalks() { addEventListener(EVT_HELP_TALK); }
    // Unregistering here is what allows a listener to live for just one turn of a loop.
    ~AskedTalks() { removeAllEventListenerWithThis(); }
    void handleEvent(void*, const hx::_Event& event) override { ids.push_back(static_cast<int>(event.p1)); }
    std::vector<int> ids;
};

// Gear is worn, battle supplies go into a fight, goods are sold: the guide says which.
TEST_F(WorkshopAndLabTest, TheGuideSpeaksOfWhatWasMade) {
    constexpr int CLOTH = 2102, FIREBOMB = 4201;
    enterWithLevels(3, 3, [](server::Player& player) { player.items = {{SCRAP, 9}, {2004, 3}, {2104, 1}, {2006, 2}}; });
    open(EVT_MENU_PRODUCE, Workshop);
    // Each entry is a tab, a product and the expected talk. Only the first has to name std::tuple;
    // the type of the others is deduced from it.
    for (const auto& [tab, product, talk] :
         {std::tuple{0, MACHETE, TALK_ITEM_MADE}, {4, CLOTH, TALK_GOODS_MADE}, {4, FIREBOMB, TALK_BATTLE_ITEM_MADE}}) {
        press(format("btn_tab_%d", tab));
        press(format("lv_item/@%d", product));
        // The listener starts after the tab and the recipe are chosen, so it hears only what the
        // make button causes, and a new one per product starts with no ids.
        AskedTalks asked;
        press("btn_make_item");
        EXPECT_EQ(data().getItemCount(product), 1) << product;
        EXPECT_THAT(asked.ids, testing::ElementsAre(talk)) << product;
    }
}

TEST_P(WorkshopAndLabScreens, ResearchIsRefusedStartedAndCancelled) {
    enterHolding({{RADISH_SEEDS, 12}, {POTATO_SEEDS, 6}, {WHEAT_SEEDS, 2}});
    open(EVT_MENU_PRODUCE, Research);
    press("lv_item/@3");
    EXPECT_TRUE(isShown("text_needlevel"));
    saveScreen("lab");
    // Unlike the workshop's button, this one can be pressed when the level is too low, and the
    // refusal comes as a toast.
    press("btn_research");
    expectToast("S_RESEARCHITEM_FAIL_2");

    press("lv_item/@2");
    press("btn_research");
    expectToast("S_RESEARCHITEM_OK");
    skip(20);
    saveScreen("lab_researching");
    // Looking at another seed must not change the icon of the one under research: seed 2 keeps
    // item 1002 on show.
    press("lv_item/@1");
    EXPECT_EQ(widget<Image>("node_researching/img_icon")->frameName(), "ui_i_1002.png");
    // Research of this seed takes 60 seconds. The rest is worked out from the stored start and not
    // taken as 60 - 20 = 40, so time that passes during the presses does no harm.
    const int left = 60 - (GameData::getTimeSecondNow() - own(Research).m_plantTime);
    EXPECT_EQ(textOf("text_researchtime"), LStrings::format("S_RESEARCHTIME", Common::getTimeString(left)));

    // Cancelling asks first. Closing the question leaves seed 2 in place; only btn_ok sets the
    // seed to 0, after which the icon follows the selected seed 1 again.
    press("btn_cancel");
    closeDialog();
    EXPECT_EQ(own(Research).m_seed, 2);
    press("btn_cancel");
    press({topDialog(), "btn_ok"});
    EXPECT_EQ(own(Research).m_seed, 0);
    EXPECT_TRUE(canTap("btn_research"));
    EXPECT_EQ(widget<Image>("node_researching/img_icon")->frameName(), "ui_i_1001.png");
}

TEST_P(WorkshopAndLabScreens, AnEmptyListForgetsTheSeedChosenBefore) {
    enterHolding({{RADISH_SEEDS, 1}});
    open(EVT_MENU_PRODUCE, Research);
    closeDialog();
    // The only radish seed is taken while the dialog is closed, so the choice remembered from the
    // first opening has no row to return to.
    serverDoes([](server::Request& request) { server::take(request, {RADISH_SEEDS, 1}); });
    open(EVT_MENU_PRODUCE, Research);
    EXPECT_FALSE(isShown("panel_work"));
    saveScreen("lab_empty");

    // With the panel hidden the button could not be reached. Shown by force, it must still do
    // nothing: a remembered seed would start a request or raise a toast.
    widget("panel_work")->setVisible(true);  // as with a layout whose button stands outside it
    press("btn_research");
    EXPECT_FALSE(played("research"));
    EXPECT_TRUE(takeToasts().empty());
}
