/*
 * Drives the merchant's shop by taps and then looks both at the texts on screen and at the player
 * the server keeps. Each test enters the town with a set amount of gold and diamonds, opens the
 * shop, picks a row and confirms a quantity. Most results are worked out from prices of 5 gold for
 * radish seeds and 8 for potato seeds. The last test saves pictures instead, once per language.
 */
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/Shop/DialogItemBuy.h"
#include "Dialogs/Shop/ShopDlg.h"
#include "tests/Dialogs/ShopDialogTest.h"

using namespace engine;

namespace {

class MerchantTest : public ShopDialogTest {
public:
    static std::string onSale(int item) { return "listview_items_buy/@" + std::to_string(item); }
    static std::string held(int item) { return "listview_items_sell/@" + std::to_string(item); }

    void open(int gold, int diamonds = 0, const Prepare& prepare = {}) {
        enter(gold, diamonds, prepare);
        press("btn_shop");
    }
    // The row's button shows only while that row is selected, so the sprite has to be tapped
    // first.
    void pick(const std::string& row) {
        tap(row + "/sprite_img");
        press(row + "/button_do");
    }
    int quantity() { return std::stoi(textOf("text_num")); }
};

TEST_F(MerchantTest, BuyingFromTheManAtTheGateSurvivesADoubleTapAndANewSession) {
    enter(110, 0);
    // Shifts the town by the distance from the merchant to the middle of the screen, so that the
    // tap lands on him.
    town().setPosition(town().position() + stage().visibleRect().center() - town().m_merchant->worldBounds().center());
    tapAt(town().m_merchant->worldBounds().center());
    settle();

    pick(onSale(RADISH_SEEDS));
    tap("btn_inc");
    EXPECT_EQ(textOf("text_sum"), "-10");
    // The second tap must not buy again: two seeds at 5 take 110 gold to 100 and 12 seeds to 14.
    doubleTap("btn_ok");
    EXPECT_EQ(player().items[RADISH_SEEDS], 14);
    EXPECT_EQ(player().gold, 100);
    expectModelMatchesServer();

    reenterTown();
    press("btn_shop");
    const int price = tables().getItemInfo(RADISH_SEEDS)->buyPrice;
    EXPECT_EQ(textOf(onSale(RADISH_SEEDS) + "/text_price"), LStrings::format("S_SHOP_EACH_IN_STOCK", price, 18));
    pick(onSale(RADISH_SEEDS));
    // The 18 left in stock cost 90 of the 100 gold, and 14 + 18 makes the 32 held below.
    tap("btn_max");
    press("btn_ok");
    EXPECT_FALSE(isShown(onSale(RADISH_SEEDS)));
    const int sellPrice = data().getItem(RADISH_SEEDS)->sellPrice;
    EXPECT_EQ(textOf(held(RADISH_SEEDS) + "/text_price"), LStrings::format("S_SHOP_EACH_YOU_HAVE", sellPrice, 32));
    EXPECT_EQ(textOf("text_gold"), "10");
}

TEST_F(MerchantTest, SellingStopsAtWhatIsHeldAndEmptiesTheList) {
    open(0, 0, [](server::Player& player) { player.items = {{RADISH_SEEDS, 1}, {RADISH, 4}, {BADGE, 1}}; });
    EXPECT_FALSE(isShown(held(BADGE)));
    tap(held(RADISH_SEEDS));
    pick(held(RADISH));
    EXPECT_FALSE(isShown(held(RADISH_SEEDS) + "/button_do"));

    tap("btn_dec");
    EXPECT_EQ(quantity(), 1);
    // Four radishes are held, so the increase after the maximum changes nothing: 4 at 3 gold is
    // 12.
    tap("btn_max");
    tap("btn_inc");
    EXPECT_EQ(textOf("text_sum"), "+12");
    press("btn_ok");
    EXPECT_EQ(player().gold, 12);
    EXPECT_FALSE(isShown(held(RADISH)));

    pick(held(RADISH_SEEDS));
    press("btn_ok");
    EXPECT_TRUE(isShown("txt_selllistempty"));
    expectModelMatchesServer();
}

TEST_F(MerchantTest, MissingGoldIsMadeUpWithDiamondsWhileTheyLast) {
    // One gold short of the price of 8, which the single diamond covers.
    open(7, 1);
    pick(onSale(POTATO_SEEDS));
    press("btn_ok");
    EXPECT_EQ(textOf("text_msg"), LStrings::format("S_SHOP_USEGAMEGOLDBUY", 1));
    press({topDialog<DialogUseGold>(), "btn_ok"});
    EXPECT_EQ(player().items[POTATO_SEEDS], 7);
    EXPECT_EQ(player().gold + player().diamonds, 0);

    // With nothing left, the purchase ends in a request to get diamonds, and the quantity dialog
    // stays open beneath it.
    pick(onSale(POTATO_SEEDS));
    press("btn_ok");
    press({topDialog<DialogUseGold>(), "btn_ok"});
    EXPECT_EQ(textOf("text_msg"), text("S_REQUESTGAMEGOLDSHOP"));
    EXPECT_TRUE(topDialog<DialogItemBuy>());
    EXPECT_EQ(player().items[POTATO_SEEDS], 7);
}

TEST_F(MerchantTest, RefusalsAreToasted) {
    open(5);
    // Only the server's player is emptied. The client still believes in 5 gold and some seeds, so
    // both requests go out and are refused.
    editPlayer([](server::Player& player) { player.gold = 0, player.items.clear(); });
    pick(onSale(RADISH_SEEDS));
    press("btn_ok");
    expectToast("S_BUYITEM_FAIL_2");
    pick(held(RADISH_SEEDS));
    press("btn_ok");
    expectToast("S_SELLITEM_FAIL_2");
}

TEST_F(MerchantTest, AHeldButtonRepeatsUntilItsTouchIsCancelled) {
    open(100);
    pick(onSale(RADISH_SEEDS));
    input().press(centerOf("btn_inc"));
    play(0.9f);
    EXPECT_EQ(quantity(), 1);
    play(0.55f);
    const int reached = quantity();
    EXPECT_NEAR(reached, 6, 1);
    // Letting go over the icon, away from the button, ends the repeating and adds no last step.
    input().release(centerOf("sprite_icon"));
    play(1);
    EXPECT_EQ(quantity(), reached);
}

TEST_F(MerchantTest, OddStocksGiveNeitherAQuantityOfZeroNorATotalThatWraps) {
    open(100);
    data().getShopSellItem(POTATO_SEEDS)->count = 0;
    pick(onSale(POTATO_SEEDS));
    tap("btn_max");
    EXPECT_EQ(quantity(), 1);

    data().getShopSellItem(POTATO_SEEDS)->count = 1 << 29;  // at 8 gold, 0 in 32 bits
    tap("btn_max");
    EXPECT_EQ(textOf("text_sum"), "-4294967296");
    // A total that had wrapped to 0 would pass as affordable and never lead to this dialog.
    press("btn_ok");
    EXPECT_TRUE(topDialog<DialogUseGold>());
}

TEST_F(MerchantTest, NewGoodsReplaceTheEmptyText) {
    open(100, 0, [&](server::Player& player) { player.shop.stockEnds = server.now() + 100; });
    EXPECT_TRUE(isShown("txt_buylistempty"));
    skip(100);
    EXPECT_THAT(takeToasts(), testing::Contains(text("S_SHOPREFRESHED")));
    EXPECT_TRUE(isShown(onSale(RADISH_SEEDS)));
    EXPECT_FALSE(isShown("txt_buylistempty"));
}

IN_EVERY_LANGUAGE(MerchantPictures, MerchantTest);

TEST_P(MerchantPictures, AreSaved) {
    open(0, 0, [](server::Player& player) {
        test::makeVeteran(player);
        player.gold = 2480;
        // Counts run from 1 to 23, so that one-digit and two-digit numbers both appear: item 4202
        // gets 17.
        for (const auto& [id, item] : tables().m_itemInfos) player.items[id] = id % 23 + 1;
    });
    tap(held(4202));
    tap(held(RADISH));
    tap(onSale(POTATO_SEEDS));
    saveScreen("merchant");
    pick(onSale(POTATO_SEEDS));
    tap("btn_max");
    saveScreen("merchant_quantity");
    press("btn_cancel");
    // Only the client's lists are cleared, and the open shop is shown again to fill itself from
    // them.
    data().m_items.clear();
    data().m_shopSellItems.clear();
    topDialog<ShopDlg>()->show(hud());
    saveScreen("merchant_empty");
}

}  // namespace
