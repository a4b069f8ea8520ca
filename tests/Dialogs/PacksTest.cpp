/*
 * Buys packs and offers for diamonds, and opens the packs sold for money, checking questions,
 * toasts, rows and what the server's player ends up with. The first tests work on the diamond
 * shop, a list with a possible offer in front of the packs; later ones open the dialogs that show
 * one pack at a time. Several tests replace the tables before a dialog opens, or hold the link
 * back or raise the server's events themselves, to reach states that plain play seldom gives. The
 * picture tests at the end run once per language.
 */
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/Shop/DialogDiamondShop.h"
#include "Dialogs/Shop/MoneyDialogs.h"
#include "Dialogs/Shop/PackDialogs.h"
#include "server/rules/Goods.h"
#include "tests/Dialogs/ShopDialogTest.h"

using namespace engine;

namespace {

// Offers and packs share one list, and an offer's tag is its id on top of this base, so it cannot
// be mistaken for the pack with the same id.
constexpr int OFFER = DialogDiamondShop::OFFER_TAG_BASE;
// "#" finds a row by its place and "@" by its tag. The offer is found by place because its id is
// not known beforehand.
constexpr const char* OFFER_ROW = "lv_items/#0";
constexpr const char* GOLD_PACK = "lv_items/@1";   // 1000 gold for 18
constexpr const char* LAST_PACK = "lv_items/@11";  // two of item 5004 for 25

class PacksTest : public ShopDialogTest {
public:
    void openShop(int gold, int diamonds) {
        enter(gold, diamonds);
        press("btn_respack");
    }
    // A row only asks; the purchase is made by the OK of the question.
    void buy(const char* row) {
        press(row);
        press("btn_ok");
    }
    template <class T>
    T* open() {
        // Settling lets the dialog finish opening before the first tap. A test that wants to see
        // it half built calls showNew itself.
        T* dialog = showNew<T>(hud());
        settle();
        return dialog;
    }
    // Holds only the rows built so far, in the order of the list, so it can be short right after
    // the shop has opened.
    std::vector<int> rowTags() {
        std::vector<int> tags;
        for (const Widget* row : widget<ListView>("lv_items")->rows()) tags.push_back(row->tag());
        return tags;
    }
    /// Every pack in order, behind that offer if it is not 0.
    static std::vector<int> tagsWith(int offerId) {
        // One element or none, by the vector's count and value constructor. Braces here would make
        // a list of two numbers instead.
        std::vector<int> tags(offerId ? 1 : 0, OFFER + offerId);
        for (const _ResPackInfo& pack : tables().m_resPackList) tags.push_back(pack.id);
        return tags;
    }
};

// The diamond shop

TEST_F(PacksTest, APackIsBoughtOnceAndOnlyWhenConfirmed) {
    openShop(25, 100);
    press(LAST_PACK);
    // Closing the question is a refusal, so all 100 diamonds are still there.
    press({topDialog<MessageDialog>(), "button_close"});
    EXPECT_EQ(player().diamonds, 100);

    press(LAST_PACK);
    // The second tap must not pay again: 100 - 25 leaves 75, and two of the item arrive, not four.
    doubleTap("btn_ok");
    expectToast("S_ITEMPACK_SUCCESS");
    EXPECT_EQ(player().diamonds, 75);
    EXPECT_EQ(player().items[5004], 2);
    expectModelMatchesServer();
}

// What would not fit, past the storehouse's room or full happiness, is told in the question, and then cut as the
// server cuts spoils and harvests.
TEST_F(PacksTest, APackPastACapIsToldBeforeItIsBought) {
    constexpr const char* STEEL_PACK = "lv_items/@5";  // 300 steel
    constexpr const char* HAPPINESS_PACK = "lv_items/@6";  // 30 happiness
    openShop(1000, 100);
    // Gives just the difference, so happiness stands at 90 whatever it was. Of the pack's 30 only
    // 10 then fit under the cap of 100, the last number in the warning.
    serverDoes([](server::Request& request) { give(request, {ResKind::Happiness, 90 - request.player().happiness}); });
    ASSERT_EQ(data().getResource(ResKind::Happiness), 90);
    press(HAPPINESS_PACK);
    const std::string question = textOf({topDialog<MessageDialog>(), "text_msg"});
    EXPECT_THAT(question, testing::HasSubstr(LStrings::format("S_SHOP_PAST_HAPPINESS", 90, 100, 30, 10)));
    EXPECT_THAT(question, testing::HasSubstr(LStrings::format("S_DIAMONDSHOP_BUY", 10)));
    saveScreen("pack_past_cap");
    press("btn_ok");
    EXPECT_EQ(player().happiness, 100);

    serverDoes([](server::Request& request) { give(request, {ResKind::Steel, 400}); });
    // The warning shows only if part of the 300 fits and part does not, hence the two checks that
    // the room lies between 0 and 300. With room for 120, say, it would name 120 and a loss of
    // 180.
    const int room = data().getResourceCap(ResKind::Steel) - data().getResource(ResKind::Steel);
    ASSERT_GT(room, 0);
    ASSERT_LT(room, 300);
    press(STEEL_PACK);
    EXPECT_THAT(textOf({topDialog<MessageDialog>(), "text_msg"}),
                testing::HasSubstr(LStrings::format("S_SHOP_PAST_ROOM", room, text("S_RESOURCESTYPE_STEEL"), 300 - room, 300)));
    press("btn_ok");
    EXPECT_EQ(player().steel, data().getResourceCap(ResKind::Steel)) << "no more than the storehouse holds";
    expectModelMatchesServer();

    press(GOLD_PACK);
    // Compared as a whole, unlike the questions above: for gold there is the price and no warning.
    EXPECT_EQ(textOf({topDialog<MessageDialog>(), "text_msg"}), LStrings::format("S_DIAMONDSHOP_BUY", 18));
}

TEST_F(PacksTest, ItemsForAFeatureThatIsNotOpenYetSayAtWhichLevelItOpens) {
    enter(0, 0, [](server::Player& player) { player.level = GameCfg::luckdrawlevel - 1; });
    // Reopens the shop for each level and collects the descriptions of the ticket, the badge and
    // the gold pack, the last of which has none.
    const auto descriptionsAtLevel = [&](int level) {
        data().m_stdData.m_level = level;  // as the town will have it when the player gets there
        press("btn_respack");
        std::vector<std::string> shown;
        for (const std::string row : {"lv_items/@7", "lv_items/@8", GOLD_PACK})
            shown.push_back(textOf(row + "/txt_desc"));
        press("button_close");
        return shown;
    };
    const std::string ticket = text("S_ITEM_TICKET_DESC"), badge = text("S_ITEM_BADGE_DESC");
    EXPECT_THAT(descriptionsAtLevel(GameCfg::luckdrawlevel - 1),
                testing::ElementsAre(ticket + "\n" + LStrings::format("S_ITEM_OPENS_WHEEL", GameCfg::luckdrawlevel),
                                     badge + "\n" + LStrings::format("S_ITEM_OPENS_HEROES", GameCfg::herolevel), ""));
    // The wheel is open at this level, so the ticket loses its extra line while the badge keeps
    // one until the heroes open.
    EXPECT_THAT(descriptionsAtLevel(GameCfg::luckdrawlevel),
                testing::ElementsAre(ticket, testing::StartsWith(badge + "\n"), ""));
    EXPECT_THAT(descriptionsAtLevel(GameCfg::herolevel), testing::ElementsAre(ticket, badge, ""));
}

TEST_F(PacksTest, ShortfallsAndAPendingPurchaseAreExplained) {
    // 17 diamonds pay for neither the pack at 25 nor the one at 18. The 18 gold must not be taken
    // for diamonds.
    openShop(18, 17);
    buy(LAST_PACK);
    expectToast("S_ITEMPACK_RET_3");

    // With the answer held back the first purchase stays pending, so pressing the row again only
    // says to wait. The refusal for too few diamonds comes once the link is released.
    holdLink(true);
    buy(GOLD_PACK);
    press(GOLD_PACK);
    expectToast("S_WAITING");
    holdLink(false);
    settle();
    expectToast("S_ITEMPACK_RET_2");

    // A result raised by the test, with no purchase waiting for it, still has to end in a toast.
    raise(EVT_BUY_RES_PACK_RESULT, 1, 2);
    step();
    expectToast("S_ITEMPACK_RET_0");
}

TEST_F(PacksTest, ABoughtOfferTurnsGrey) {
    openShop(100, 100);
    // Taking the base off the first row's tag gives the offer's id, and from it the price that the
    // diamonds are checked against.
    const _TimeLimitInfo offer = *tables().getTimeLimit(rowTags().front() - OFFER);
    buy(OFFER_ROW);
    expectToast("S_TIMELIMIT_SUCCESS");
    EXPECT_EQ(player().diamonds, 100 - offer.price);
    EXPECT_EQ(rowTags(), tagsWith(offer.id));
    EXPECT_TRUE(widget<Image>("lv_items/#0/img_icon")->isGrey());
    // The sold offer keeps its place in the list, but its row no longer opens a question.
    tapDisabled(OFFER_ROW);
    EXPECT_FALSE(topDialog<MessageDialog>());
    expectModelMatchesServer();
}

TEST_F(PacksTest, OffersTouchOnlyTheirOwnRow) {
    openShop(100, 100);
    holdLink(true);
    // Offer 2 with one second left. The held link keeps the server's own answers out of the way.
    raise(EVT_TIME_LIMIT_LOADED, 2, 1, 1);
    EXPECT_EQ(rowTags(), tagsWith(2));
    // Three seconds run well past the end, and the countdown stops at 0 instead of going below it.
    play(3);
    EXPECT_EQ(textOf("lv_items/#0/txt_timelimit_desc"), "Ends in 0s");
    // The same answer comes twice. Afterwards only the offer's row may be missing, with every pack
    // still in place.
    for (int answers = 0; answers < 2; ++answers) raise(EVT_BUY_TIME_LIMIT_RESULT, 2, 1);
    EXPECT_EQ(rowTags(), tagsWith(0));
}

TEST_F(PacksTest, TablesWithNoPacksAndWithManyAreShown) {
    enter(100, 100);
    tables().m_resPackList.clear();
    open<DialogResPack>();
    tapDisabled("btn_ok");
    press("button_close");
    press("btn_respack");
    // With no packs in the table the offer is the only row.
    EXPECT_EQ(rowTags().size(), 1u);
    press("button_close");

    for (int id = 1; id <= 40; ++id) tables().m_resPackList.push_back({id, ResKind::Wood, 1, 1});
    showNew<DialogDiamondShop>(hud());
    // After a single step at most 7 of the 41 rows exist, because the list is filled over several
    // frames. Half a second is enough for the rest.
    step();
    EXPECT_LE(rowTags().size(), 7u);
    play(0.5f);
    EXPECT_EQ(rowTags(), tagsWith(rowTags().front() - OFFER));
}

// One pack at a time

TEST_F(PacksTest, ResourcePagesNameTheirPackAndSellItOnce) {
    enter(0, 36, [](server::Player& player) { player.wood = 0; });  // with room for the pack
    // A pack that can be sold, one whose item is unknown, and one at 30 that costs more than will
    // be left.
    tables().m_resPackList = {{3, ResKind::Wood, 800, 18}, {2, NO_ITEM, 1, 1}, {7, 6001, 5, 30}};
    open<DialogResPack>();
    tap("btn_prev");
    EXPECT_EQ(textOf("txt_name"), "Wood x800");
    doubleTap("btn_ok");
    expectToast("S_ITEMPACK_SUCCESS");
    // Paid once despite the double tap: 36 - 18 = 18.
    EXPECT_EQ(player().diamonds, 18);

    tap("btn_next");
    EXPECT_EQ(textOf("txt_name"), text("S_PACK_UNKNOWN"));
    tapDisabled("btn_ok");
    tap("btn_next");
    play(1);
    // 18 diamonds do not reach 30, so a message about getting more comes instead of a sale.
    press("btn_ok");
    EXPECT_EQ(textOf("text_msg"), text("S_REQUESTGAMEGOLDSHOP"));
    press({topDialog<MessageDialog>(), "btn_ok"});

    // Past the last page comes the wood pack again, whose price of 18 is exactly what is left.
    tap("btn_next");
    holdLink(true);
    tap("btn_ok");
    tap("btn_prev");
    // OK stays disabled while a purchase is pending, even after turning the page, so the held taps
    // make one sale.
    tapDisabled("btn_ok");
    holdLink(false);
    EXPECT_EQ(player().diamonds, 0);
}

TEST_F(PacksTest, ASurvivorPackBringsItsSurvivor) {
    enter(0, 25, [](server::Player& player) {
        // Without earlier roles, the one found afterwards must have come from the pack.
        player.roles.clear();
        test::haveBuilding(player, BuildingType::House);
    });
    // Leaves the second page without a survivor: its attributes stay empty and it cannot be
    // bought.
    tables().m_rolePackList[1].roleId = NO_ITEM;
    open<DialogRolePack>();
    EXPECT_TRUE(isShown("img_star_3"));
    EXPECT_FALSE(isShown("img_star_4"));
    press("btn_ok");
    expectToast("S_ROLEPACK_SUCCESS");
    ASSERT_EQ(player().roles.size(), 1u);
    EXPECT_EQ(player().roles.begin()->second.level, 4);
    expectModelMatchesServer();

    tap("btn_next");
    EXPECT_EQ(textOf("txt_attrib"), "");
    tapDisabled("btn_ok");
}

TEST_F(PacksTest, TheOfferOnItsOwnCountsDownAndIsSoldOnce) {
    enter(0, 100);
    open<DialogTimeLimit>();
    press("btn_ok");
    expectToast("S_TIMELIMIT_SUCCESS");
    play(1);
    press("btn_ok");
    expectToast("S_TIMELIMIT_RET_3");

    // An offer without a known item still counts its two seconds down, but cannot be bought.
    tables().m_timeLimitList = {{1, NO_ITEM, 1, 1}};
    raise(EVT_TIME_LIMIT_LOADED, 1, 2);
    EXPECT_EQ(textOf("txt_oddtime"), "Ends in 2s");
    EXPECT_EQ(textOf("txt_name"), text("S_PACK_UNKNOWN"));
    tapDisabled("btn_ok");
    play(3);
    EXPECT_EQ(textOf("txt_oddtime"), "0");
}

// Packs for money

TEST_F(PacksTest, MoneyPacksShowTheirRewardsAndGrantNothing) {
    enter(0, 0);
    // The price is in cents, 600 for $6.00. Slot 1 is a hero reward without a hero and slot 3 has
    // no kind, so neither is ever shown.
    const _RechargePackInfo pack{
        0, 600, {ResKind::Gold, _RechargePackInfo::HERO_REWARD, ResKind::Diamonds, 0}, {50, NO_ITEM, 9}, ""};
    tables().m_rechargePackList = {pack, pack};
    const auto shownSlots = [&] {
        std::string shown;
        for (const std::string i : {"0", "1", "2", "3"}) shown += isShown("item_" + i) ? i : "";
        return shown;
    };

    open<DialogFirstPay>();
    EXPECT_EQ(shownSlots(), "2");
    press("btn_ok");
    auto* recharge = open<DialogRechargePack>();
    EXPECT_EQ(shownSlots(), "02");
    EXPECT_EQ(textOf("item_0/txt_desc"), "Gold x50");
    EXPECT_EQ(textOf("txt_price"), "$6.00");
    // A failed payment leaves the time of the pack at -1 and tells its code.
    recharge->onPaymentResult(-7);
    EXPECT_EQ(data().m_rechargePackTime, -1);
    press("btn_ok");
    EXPECT_THAT(takeToasts(), testing::ElementsAre("The payment failed (-7)."));

    auto* shop = open<DialogGameGoldShop>();
    press("lv/#0");
    EXPECT_EQ(shop->m_productId, "diamond_pack_1");
    expectToast("S_PAY_CENTER_START");
    // Even a successful result only closes the dialogs. The player's diamonds stay at 0, since the
    // client grants nothing by itself.
    shop->onPaymentResult(1);
    EXPECT_FALSE(topDialog());
    EXPECT_EQ(player().diamonds, 0);
    expectModelMatchesServer();
}

IN_EVERY_LANGUAGE(PackPictures, PacksTest);

// The offer's card carries the longest description, with the level at which the wheel opens, above its countdown.
TEST_P(PackPictures, OfAnOfferWhoseFeatureIsNotOpenYet) {
    enter(0, 100);
    data().m_stdData.m_level = GameCfg::luckdrawlevel - 1;  // as the town will have it when the player gets there
    press("btn_respack");
    raise(EVT_TIME_LIMIT_LOADED, 2, 3 * 3600, 1);
    play(1);
    ASSERT_EQ(rowTags(), tagsWith(2));
    EXPECT_THAT(textOf(std::string(OFFER_ROW) + "/txt_desc"), testing::HasSubstr("\n"));
    const auto box = [&](const char* name) {
        const auto* label = widget<Text>(std::string(OFFER_ROW) + "/" + name);
        // Measures the text as laid out, in world coordinates, so the overlap check is about the
        // words themselves.
        return label->toWorldTransform().bounds(label->textRect());
    };
    EXPECT_FALSE(box("txt_desc").overlaps(box("txt_timelimit_desc")));
    EXPECT_FALSE(widget<Text>(std::string(OFFER_ROW) + "/txt_desc")->isCut());
    saveScreen("diamond_shop_offer");
}

TEST_P(PackPictures, AreSaved) {
    const auto saveAndClose = [&](const char* name) {
        saveScreen(name);
        press("button_close");
    };
    openShop(500, 100);
    play(1);
    saveScreen("diamond_shop");
    // The other window shapes are saved in one language only, and the size is set back for the
    // pictures that follow.
    if (GetParam() == std::string(Language::English)) {
        resizeWindow(1260, 540);
        saveScreen("diamond_shop_21x9");
        resizeWindow(1024, 768);
        saveScreen("diamond_shop_4x3");
        resizeWindow(1136, 640);
    }
    scrollTo(LAST_PACK);
    saveAndClose("diamond_shop_end");
    open<DialogResPack>();
    saveAndClose("pack_resources");
    open<DialogRolePack>();
    saveAndClose("pack_survivor");
    open<DialogTimeLimit>();
    saveAndClose("pack_offer");
    open<DialogFirstPay>();
    saveAndClose("pack_first_purchase");
    open<DialogRechargePack>();
    saveAndClose("pack_of_the_day");
    open<DialogGameGoldShop>();
    saveAndClose("pack_diamonds");
}

}  // namespace
