#include "Common/GameMessage.h"
#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "engine/ui/Image.h"
#include "server/rules/Progress.h"
#include "tests/Dialogs/ShopDialogTest.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// What the open dialog on top shows to be read or looked at: its words, its buttons and its smaller pictures.
std::vector<std::pair<std::string, Rect>> wordsAndPictures(const Node& node, const Rect& frame) {
    std::vector<std::pair<std::string, Rect>> found;
    if (!node.isVisible()) return found;
    if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->text().empty())
        found.emplace_back(text->text(), text->toWorldTransform().bounds(text->textRect()));
    if (dynamic_cast<const Button*>(&node)) found.emplace_back(node.name(), node.worldBounds());
    if (const auto* image = dynamic_cast<const Image*>(&node);
        image && image->frame() && node.worldBounds().area() < frame.area() / 3) {
        found.emplace_back(image->frameName(), node.worldBounds());
    }
    for (const Node* child : node.children()) std::ranges::move(wordsAndPictures(*child, frame), std::back_inserter(found));
    return found;
}

IN_EVERY_LANGUAGE(ToastScreens, GameTest);

// The toast of the building that brought the level comes first and the medal after it; the toast of a renaming comes
// while the settings are open. Either keeps near the middle, off what the dialog shows, and whole in the window.
TEST_P(ToastScreens, StandBesideTheWordsAndPicturesOfTheDialogOnTop) {
    enterTown();
    const std::string built = LStrings::format("S_BUILDINGSTATE_BUILDINGSUCESS", text("S_BUILD_WOOD").c_str());
    const auto expectClear = [&](const char* where) {
        Dialog* dialog = topDialog();
        ASSERT_TRUE(dialog) << where;
        const Rect window = stage().visibleRect();
        for (const Text* line : GameMessage::getInstance()->lines()) {
            const Rect plate = line->parent()->worldBounds();
            EXPECT_TRUE(window.contains(plate.origin) && window.contains({plate.right(), plate.top()}))
                << where << ": " << line->text();
            for (const auto& [what, area] : wordsAndPictures(*dialog, dialog->frameBounds())) {
                EXPECT_FALSE(plate.overlaps(area)) << where << ": \"" << line->text() << "\" covers " << what;
            }
        }
    };

    toast(built);
    serverDoes([](server::Request& request) { server::giveExp(request, tables().getLevelUpNeedExp(1)); });
    ASSERT_TRUE(topDialog<DialogBaseUpgraded>());
    play(0.5f);
    expectClear("level-up");
    saveScreen("toast_beside_dialog");
    press("btn_ok");
    settle();

    press("btn_option");
    toast(text("S_CHANGENAME_RET_0"));
    play(0.5f);
    expectClear("settings");
    saveScreen("toast_beside_settings");
}

// The claim of a day answers with a toast while the dialog is open; it keeps off the frame and the banner.
TEST_P(ToastScreens, StandOffTheFrameOfDailyGiftsTheBannersAndTheResourceBars) {
    withLoginRewards = true;
    enterTown([](server::Player& player) { player.level = 7; });
    press("btn_loginday");
    toast(text("S_CHANGENAME_RET_0"));
    toast(LStrings::format("S_BUILDINGSTATE_BUILDINGSUCESS", text("S_BUILD_WOOD").c_str()));
    play(0.5f);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    saveScreen("toast_beside_daily_gifts");
}

// The check finds a toast that stands across a frame, on a banner or on a resource bar, and the placer moves it off.
TEST_F(GameTest, TheLayoutCheckFindsAToastOnAFrameABannerOrABar) {
    enterTown();
    toast("Crop Plot is built!");
    play(0.5f);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    GameMessage& toasts = *GameMessage::getInstance();
    const auto faultsWithTheToastAt = [&](Vec2 at) {
        toasts.setPosition(at);
        return layoutFaults();
    };
    const Vec2 bar = widget("ui_res_3")->worldBounds().center();
    EXPECT_THAT(faultsWithTheToastAt(bar - Vec2(0, 20)),
                Contains(HasSubstr("the toast \"Crop Plot is built!\" stands over the HUD's resource bar ui_res_3")));
    play(0.5f);
    EXPECT_THAT(layoutFaults(), IsEmpty());

    press("btn_option");
    toast("Crop Plot is built!");  // the town's line waits under the dialog, and this one is the dialog's
    play(0.5f);
    const Rect frame = topDialog()->frameBounds();
    EXPECT_THAT(faultsWithTheToastAt({frame.left(), frame.center().y}),
                Contains(HasSubstr("stands over the frame of")));
    EXPECT_THAT(faultsWithTheToastAt(widget("title_banner")->worldBounds().center() - Vec2(0, 20)),
                Contains(HasSubstr("stands over a banner")));
    play(0.5f);
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

// With nothing open, and over a dialog that leaves no room, the lines stand where they always have.
TEST_F(GameTest, ToastsStayInTheMiddleWhereNothingIsInTheWayOrThereIsNoRoom) {
    enterTown();
    toast("Crop Plot is built!");
    play(0.5f);
    const Vec2 middle = stage().visibleRect().center() + Vec2(0, 50);
    EXPECT_EQ(GameMessage::getInstance()->restingPlace(), middle);
    EXPECT_EQ(GameMessage::getInstance()->position(), middle);

    GameMessage::keepClearOf("all of it", [] { return std::vector{stage().visibleRect()}; });
    toast("The Storehouse is full.");
    play(0.5f);
    EXPECT_EQ(GameMessage::getInstance()->position(), middle);
    GameMessage::keepClearOf("all of it", nullptr);
}

}  // namespace

namespace {

class ToastOwners : public ShopDialogTest {
protected:
    /// The lines that stand on the screen now.
    std::vector<std::string> standing() {
        std::vector<std::string> texts;
        for (const Text* line : GameMessage::getInstance()->lines()) texts.push_back(line->text());
        return texts;
    }
};

// News of the town, such as the merchant's new goods, is the town's: it waits while a dialog is open over the town,
// whether it came before the dialog or while it was open, and comes back whole when the dialog has gone.
TEST_F(ToastOwners, TheTownsNewsWaitsWhileAnyDialogIsOpen) {
    withLoginRewards = true;
    enter(1000, 100, [](server::Player& player) { player.level = 7; });
    const std::string news = text("S_SHOPREFRESHED");
    for (const char* opens : {"btn_pvp", "btn_loginday", "btn_respack"}) {
        raise(EVT_SHOP_REFRESHED, 0);
        settle();
        ASSERT_THAT(standing(), ElementsAre(news)) << opens;
        press(opens);
        ASSERT_TRUE(topDialog()) << opens;
        EXPECT_THAT(standing(), IsEmpty()) << opens << ": it waits under the dialog";
        newsToast(text("S_HAPPINESSLOW"));
        play(1);
        EXPECT_THAT(standing(), IsEmpty()) << opens << ": news that came while it was open waits too";
        saveScreen("toast_waits_under_" + std::string(opens));
        topDialog()->close();
        settle();
        EXPECT_THAT(standing(), ElementsAre(news, text("S_HAPPINESSLOW"))) << opens;
        play(6);
        EXPECT_THAT(standing(), IsEmpty()) << opens << ": each stood for its time";
    }
}

// The answer to a purchase is the shop's: it waits under the question of the next purchase, which has not gone
// through, and goes with the shop.
TEST_F(ToastOwners, ADialogsLineWaitsUnderTheNextDialogAndGoesWithItsOwn) {
    constexpr const char* PACK = "lv_items/@11";
    constexpr const char* GOLD_PACK = "lv_items/@1";
    enter(1000, 100);
    press("btn_respack");
    press(PACK);
    press("btn_ok");
    const std::string bought = text("S_ITEMPACK_SUCCESS");
    ASSERT_THAT(standing(), ElementsAre(bought));
    press(GOLD_PACK);
    ASSERT_TRUE(topDialog<MessageDialog>());
    EXPECT_THAT(standing(), IsEmpty()) << "not inside the next question";
    press({topDialog<MessageDialog>(), "button_close"});
    EXPECT_THAT(standing(), ElementsAre(bought)) << "back on the shop";
    topDialog()->close();
    settle();
    EXPECT_THAT(standing(), IsEmpty()) << "gone with the shop";
    play(6);
    EXPECT_THAT(standing(), IsEmpty());
}

}  // namespace
