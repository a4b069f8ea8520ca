/*
 * Drives dialogs with taps, fingers and stepped time to pin down how they open, stack, queue,
 * close and answer. Till is the specimen: it counts purchases and closings, which tells an ignored
 * tap from one that acted, and its button answers 7 where its close button answers 0. The
 * callbacks from note() and noteAnswer() append to one results vector, so its length and order
 * show who answered and how often. Tests that loop empty it with std::exchange, or the answers of
 * one round would count in the next.
 */
#include "Dialogs/Framework/DialogNotice.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/InputDialog.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "tests/play/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr Vec2 OUTSIDE{20, 20};

/// A dialog whose button "buys" and closes.
class Till : public Dialog {
public:
    // Both variants have a closing animation: the first test asserts that the dialog is still
    // running after the close, with and without a timeline.
    bool init(bool withTimeline = true, bool closeOnTouchBG = true) {
        m_closeOnTouchBG = closeOnTouchBG;
        if (!initWithCSBFile("ui/ui_msgdlg.csb")) return false;
        if (!withTimeline) m_timeline = nullptr;
        ui().onTap("btn_ok", [this] {
            ++purchases;
            closeWith(7);
        });
        return true;
    }
    // Counts the request before deciding on it, so closings also includes closes that were vetoed.
    bool onClose() override {
        ++closings;
        return !vetoes;
    }

    int purchases = 0, closings = 0;
    bool vetoes = false;
};

class DialogTest : public GameTest {
protected:
    Dialog::Callback note() {
        return [this](Ref*, int result) { results.push_back(result); };
    }
    std::function<void(int)> noteAnswer() {
        return [this](int answer) { results.push_back(answer); };
    }
    void queue(Node* parent, const std::string& message) {
        auto* notice = make<DialogNotice>();
        notice->m_msg = message;
        notice->delayShow(parent);
    }
    // Reads the text before the tap, since the notice is gone once settle() returns. The count
    // must be exactly 1: more would mean that queued notices had opened over each other.
    std::string dismissNotice() {
        const std::string message = textOf("text_msg");
        EXPECT_EQ(Dialog::dialogShowCount, 1);
        tap("btn_ok");
        settle();
        return message;
    }

    std::vector<int> results;
};

TEST_F(DialogTest, AClosingDialogTakesNoInputAndNoFurtherClose) {
    for (const bool withTimeline : {true, false}) {
        // The reference held here keeps the counters readable after the dialog has closed and left
        // the scene.
        const RefPtr<Till> till = make<Till>(withTimeline);
        till->show(&scene(), note());
        settle();
        // Taken while the dialog is open, so the second tap lands on the same spot whatever the
        // closing animation does to the button.
        const Vec2 button = centerOf("btn_ok");
        tap("btn_ok");
        tapAt(button);
        input().press(OUTSIDE);
        input().release(OUTSIDE);
        till->close();
        ASSERT_TRUE(till->isRunning()) << "the animation should still be playing";
        settle();
        till->close();
        // Five attempts were made to end it: two taps on the button, a press outside, a close()
        // during the animation and one after it. Only the first counts, giving one purchase, one
        // closing and a single 7.
        EXPECT_EQ(std::pair(till->purchases, till->closings), std::pair(1, 1));
        EXPECT_THAT(std::exchange(results, {}), ElementsAre(7));
        EXPECT_THAT(Dialog::m_openDialogs, IsEmpty());
    }
}

TEST_F(DialogTest, AFingerThatWasDownBeforeTheCloseBuysNothing) {
    const RefPtr<Till> till = make<Till>();
    till->show(&scene());
    settle();
    const Vec2 button = centerOf("btn_ok");
    input().press(button, 0);
    // The second finger closes the dialog on its press, without a release, while the first still
    // holds the button. The first finger's release then falls on a closing dialog and must not
    // complete a tap.
    input().press(OUTSIDE, 1);
    input().release(button, 0);
    EXPECT_EQ(std::pair(till->purchases, till->closings), std::pair(0, 1));
}

// A dialog that pops up just as the player clicks, such as a level-up notice over the shop's Buy, was not seen by that
// click: a press in its first moment reaches neither its buttons, nor its background, nor what is under it.
TEST_F(DialogTest, APressBeforeItCouldBeSeenReachesNothing) {
    int under = 0;
    // Covers the whole design area, so a press that leaks through the dialog at either point is
    // counted in under.
    auto* below = make<Panel>();
    below->setSize(stage().designSize());
    below->onTap([&] { ++under; });
    scene().addChild(below);
    for (const bool onButton : {true, false}) {
        const RefPtr<Till> till = make<Till>();
        till->show(&scene());
        // One frame leaves the dialog unseen; the half second played further down is enough to end
        // that state.
        step();
        EXPECT_TRUE(Dialog::isAnyUnseen());
        const Vec2 point = onButton ? centerOf("btn_ok") : OUTSIDE;
        input().press(point);
        step();
        input().release(point);
        play(0.5f);
        EXPECT_EQ(std::tuple(till->purchases, till->closings, under), std::tuple(0, 0, 0)) << onButton;
        EXPECT_FALSE(Dialog::isAnyUnseen());
        tapAt(point);  // now seen
        settle();
        // Both taps now close it: the one on the button gives (1, 1, 0), the one outside (0, 1,
        // 0). The panel hears neither, as the dialog swallows them.
        EXPECT_EQ(std::tuple(till->purchases, till->closings, under), std::tuple(onButton ? 1 : 0, 1, 0)) << onButton;
    }
}

// A dialog that would open over a message or a question, such as a level-up notice, would leave it answered by nobody
// under two veils: it waits for the answer and opens then, where it was to open; one whose place has gone is dropped.
TEST_F(DialogTest, ADialogOpenedOverAMessageWaitsForItsAnswer) {
    for (const bool placeStays : {true, false}) {
        // Held here because the second round takes the node out of the scene midway and still uses
        // it at the end.
        const RefPtr<Node> place = make<Node>();
        scene().addChild(place);
        MessageDialog* question = MessageDialog::askShared(&scene(), "Notice", "Leave the game?", "S_OK", noteAnswer());
        settle();
        const RefPtr<Till> till = make<Till>();
        till->show(place.get(), note());
        settle();
        EXPECT_EQ(Dialog::shownOnTop(), question) << placeStays;
        // show() has been called, yet the dialog is not open: it is only waiting, and the question
        // keeps the top.
        EXPECT_FALSE(till->isOpen());
        if (!placeStays) place->removeFromParent();
        tap("btn_ok");
        // This one settle() covers both the closing of the question and the opening of the dialog
        // that waited for it.
        settle();
        EXPECT_THAT(std::exchange(results, {}), ElementsAre(MessageDialog::CONFIRMED));
        EXPECT_EQ(till->isOpen(), placeStays);
        EXPECT_EQ(Dialog::shownOnTop(), placeStays ? till.get() : nullptr);
        EXPECT_THAT(layoutFaults(), IsEmpty());
        if (placeStays) {
            tap("btn_ok");
            settle();
            EXPECT_THAT(std::exchange(results, {}), ElementsAre(7)) << "its own callback answers";
        }
        place->removeFromParent();
    }
}

// One cross at a time: the dialog on top has its own, and those under it hide theirs, also under a message shown again
// while it was closing.
TEST_F(DialogTest, OnlyTheDialogOnTopShowsItsCloseButton) {
    const RefPtr<Dialog> below = make<DialogNotice>();
    below->show(&scene());
    settle();
    // Fetched from this dialog's own ui(), so it cannot be mistaken for the cross of another
    // dialog. The reference stays good because below is held for the whole test.
    Node& cross = *below->ui().get("button_close");
    ASSERT_TRUE(cross.isShown());
    MessageDialog* question = MessageDialog::askShared(&scene(), "Notice", "Leave the game?", "S_OK", noteAnswer());
    settle();
    EXPECT_FALSE(cross.isShown());
    question->close();
    // A single frame instead of settle(), because the box has to be still closing when askShared()
    // shows it again.
    step();
    EXPECT_TRUE(cross.isShown()) << "on top again as the question closes";
    MessageDialog::askShared(&scene(), "Notice", "Leave the game?", "S_OK", noteAnswer());
    settle();
    EXPECT_FALSE(cross.isShown());
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

TEST_F(DialogTest, TheBackgroundMayBeInertAndACloseVetoed) {
    // The second argument makes the background inert, so the tap outside must not even reach
    // onClose().
    const RefPtr<Till> till = make<Till>(true, false);
    till->show(&scene(), note());
    settle();
    tapAt(OUTSIDE);
    EXPECT_EQ(till->closings, 0);

    till->vetoes = true;
    tap("button_close");
    settle();
    EXPECT_TRUE(till->isOpen());
    till->vetoes = false;
    tap("button_close");
    settle();
    // The vetoed attempt reports nothing. The single 0 comes from the close that went through.
    EXPECT_THAT(results, ElementsAre(0));
}

TEST_F(DialogTest, ShowingAgainCancelsTheCloseAndRestoresTheLook) {
    for (const bool withTimeline : {true, false}) {
        const RefPtr<Till> till = make<Till>(withTimeline);
        // The callback shows the dialog again from inside its own close, with note() in its place.
        // That new callback must survive the end of the close that is still being handled.
        till->show(&scene(), [&](Ref*, int) { till->show(&scene(), note()); });
        tap("btn_ok");
        settle();
        ASSERT_TRUE(till->isOpen()) << "shown again by its own callback";

        till->close();
        play(0.05f);
        // Interrupts a close that is 0.05 s old. Its answer is dropped, so results is still empty
        // a full second later.
        till->show(&scene(), note());
        play(1);
        EXPECT_THAT(results, IsEmpty());
        // The interrupted animation had begun to change the look; full opacity and full width show
        // that nothing of it was left behind.
        EXPECT_EQ(std::pair(till->opacity(), widget("Panel_body")->opacity()), std::pair(255, 255));
        EXPECT_FLOAT_EQ(widget("Panel_body")->worldBounds().size.width, till->size().width);
        tap("btn_ok");
        settle();
        EXPECT_THAT(std::exchange(results, {}), ElementsAre(7));
    }
}

TEST_F(DialogTest, DialogsShownOnItEndWithIt) {
    const RefPtr<Till> till = make<Till>();
    till->show(&scene());
    const RefPtr<Till> closing = make<Till>();
    // Shown on till and not on the scene, so it lives and ends with till.
    closing->show(till, note());
    settle();
    till->close();
    play(0.05f);
    // Its parent is already closing, but a close with a result is still answered: the 3 must
    // arrive. The message shown next on the same parent comes too late and must not stay.
    closing->closeWith(3);
    MessageDialog::confirm(till, "Too late");
    settle();
    EXPECT_THAT(results, ElementsAre(3));

    till->show(&scene());
    settle();
    // If the late message or the inner dialog had stayed on till, it would cover the button and
    // this tap would buy nothing.
    tap("btn_ok");
    EXPECT_EQ(till->purchases, 1);
}

// Two buttons pressed in one moment: a window opens a drawer beside itself and a question on itself. The question is
// the newer, but the drawer is drawn over it, and it is what the toasts keep clear of.
TEST_F(DialogTest, TheOneOnTopIsTheOneDrawnOverTheOthers) {
    const RefPtr<Till> window = make<Till>(), drawer = make<Till>(), question = make<Till>();
    window->show(&scene());
    drawer->show(&scene());
    // As a child of window it is drawn within window, and so beneath drawer, which was added to
    // the scene after window. The last one shown is therefore not the one on top.
    question->show(window);
    settle();
    EXPECT_EQ(Dialog::shownOnTop(), drawer.get());
    drawer->close();
    settle();
    EXPECT_EQ(Dialog::shownOnTop(), question.get());
}

TEST_F(DialogTest, StaysWholeAndCentredWhenTheWindowChanges) {
    auto* parent = make<Node>();
    // The parent is deliberately off the origin: the dialog has to centre on the visible area and
    // not on its parent.
    parent->setPosition({100, -40});
    scene().addChild(parent);
    Dialog::createWithCSBFile("sample.csb")->show(parent);
    settle();
    // One window is narrow (4:3) and one is wide (7:3), so the body is tested against a shortage
    // of width and of height.
    for (const auto& [width, height] : {std::pair(1024, 768), {1260, 540}}) {
        resizeWindow(width, height);
        const Rect body = widget("Panel_body")->worldBounds(), view = stage().visibleRect();
        EXPECT_LT(body.center().distanceTo(view.center()), 1);
        EXPECT_TRUE(body.size.width < view.size.width && body.size.height < view.size.height);
    }
    EXPECT_FALSE(Dialog::createWithCSBFile("no_such.csb"));
}

TEST_F(DialogTest, TheQueueShowsOneAtATimeNewestFirst) {
    for (const char* message : {"A", "B", "C"}) queue(&scene(), message);
    // A finds nothing open and shows at once, while B and C wait. C is the newer of the two and
    // comes next, then B.
    for (const char* expected : {"A", "C", "B"}) EXPECT_EQ(dismissNotice(), expected);
    EXPECT_EQ(Dialog::dialogShowCount, 0);
}

TEST_F(DialogTest, TheQueueOutlivesParentsAndScenes) {
    auto* parent = make<Node>();
    scene().addChild(parent);
    queue(&scene(), "first");
    queue(&scene(), "second");
    queue(parent, "orphan");
    parent->removeFromParent();
    // "first" is up and two are waiting. The newest, "orphan", would be next, but its parent has
    // left the scene, so it is skipped and "second" follows.
    EXPECT_EQ(dismissNotice(), "first");
    EXPECT_EQ(textOf("text_msg"), "second");

    queue(&scene(), "left behind");
    // "second" is still showing and "left behind" still waiting when the scene goes. Neither may
    // hold up the new scene's notice or remain in dialogShowCount.
    stage().replaceScene(make<Scene>());
    step();
    queue(&scene(), "in the new scene");
    EXPECT_EQ(dismissNotice(), "in the new scene");
    EXPECT_EQ(Dialog::dialogShowCount, 0);
}

TEST_F(DialogTest, TheMessageBoxAnswersItsLastCallerOnce) {
    // There is one shared box: the second call replaces both the text and the callback, so this
    // one must not run.
    MessageDialog::showShared(&scene(), "a", "b", [](int) { FAIL() << "replaced"; });
    MessageDialog::showShared(&scene(), "", "Sure?", noteAnswer());
    EXPECT_EQ(textOf("textdialogtitle"), "消 息");
    tap("btn_ok");
    EXPECT_THAT(results, ElementsAre(0)) << "before the animation";
    settle();

    // The callback reopens the same box while its own answer is being handled. The new question
    // must not be swept away by the first one's closing, and a tap outside then answers it with 1.
    MessageDialog::confirm(&scene(), "Sure?",
                           [this] { MessageDialog::showShared(&scene(), "t", "Really?", noteAnswer()); });
    tap("btn_ok");
    settle();
    EXPECT_EQ(textOf("text_msg"), "Really?");
    tapAt(OUTSIDE);
    settle();
    EXPECT_THAT(results, ElementsAre(0, 1));
}

// A question offers Cancel beside a main button that says what is done; the same box, shown again as a notice, has
// its OK alone in the middle.
TEST_F(DialogTest, AQuestionHasCancelBesideItsAct) {
    MessageDialog::askShared(&scene(), "t", "Buy this?", "S_SHOP_BUY", noteAnswer());
    settle();
    EXPECT_EQ(textOf("btn_ok"), text("S_SHOP_BUY"));
    EXPECT_EQ(textOf("btn_no"), text("S_BTN_CANCEL"));
    // Comparing the edges, not the centres, also proves that the two buttons do not overlap.
    EXPECT_LT(widget("btn_no")->worldBounds().right(), widget("btn_ok")->worldBounds().left());
    tap("btn_no");
    settle();
    EXPECT_THAT(results, ElementsAre(MessageDialog::DISMISSED));

    MessageDialog::confirm(&scene(), "Done.");
    settle();
    EXPECT_FALSE(isShown("btn_no"));
    EXPECT_EQ(textOf("btn_ok"), text("S_BTN_OK"));
    EXPECT_NEAR(widget("btn_ok")->worldBounds().center().x, topDialog()->frameBounds().center().x, 1);
}

TEST_F(DialogTest, TheInputBoxReportsOnlyWhatIsSent) {
    std::vector<std::string> sent;
    const auto ask = [&] {
        InputDialog::showShared(
            &scene(), [&](bool, const std::string& typed) { sent.push_back(typed); }, nullptr);
        settle();
    };
    ask();
    EXPECT_EQ(textOf("btn_send"), "ok");
    type("never sent");
    // A tap outside closes the box without calling back, and also releases the keyboard focus.
    tapAt(OUTSIDE);
    EXPECT_FALSE(input().textTarget());
    ask();
    // Sent without typing: the callback gets an empty text, which shows that "never sent" did not
    // survive in the shared box.
    tap("btn_send");
    ask();
    // The line break acts as the send button and is not part of the text delivered.
    type("Ada 艾达\n");
    EXPECT_THAT(sent, ElementsAre("", "Ada 艾达"));
    EXPECT_FALSE(topDialog());
}

TEST_F(DialogTest, ListsFillAFewRowsAFrameAndANewFillingEndsTheOld) {
    scene().addChild(loadLayout("sample.csb"));
    ListView* list = Widgets(&scene()).prepareList("list");
    const auto fill = [&](int count, int value) {
        fillList(&scene(), "fill", list, std::vector(count, value),
                 [](Widget* row, int n) { Widgets(row).setNumber("name", n); });
    };
    fill(30, 1);
    step();
    // Of the 30 rows asked for, one frame has made 5.
    EXPECT_EQ(list->rowCount(), 5);
    // Filling again under the same key replaces the job in progress. The list ends with 7 rows,
    // not 5 + 7 = 12, and its last row, #6 counting from zero, shows the new value 2.
    fill(7, 2);
    play(0.2f);
    EXPECT_EQ(list->rowCount(), 7);
    EXPECT_EQ(textOf("list/#6/name"), "2");
    EXPECT_FALSE(scene().isScheduled("fill"));
}

TEST_F(DialogTest, ACountdownEndsOnce) {
    auto* label = make<Text>();
    scene().addChild(label);
    const int64_t end = wallSeconds() + 90;
    countDown(
        label, [end] { return static_cast<int>(end - wallSeconds()); }, [this] { results.push_back(0); });
    skip(29);
    // 90 seconds less the 29 skipped leaves 61.
    EXPECT_EQ(label->text(), Common::getTimeString(61));
    // Goes 39 seconds past the end: the label must stop at zero instead of showing a negative
    // time. The further 5 seconds would expose a second call of the callback.
    skip(100);
    skip(5);
    EXPECT_EQ(label->text(), Common::getTimeString(0));
    EXPECT_THAT(results, ElementsAre(0));
}

IN_EVERY_LANGUAGE(DialogScreens, DialogTest);

TEST_P(DialogScreens, TheSharedDialogs) {
    auto* notice = make<DialogNotice>();
    notice->m_msg = text("S_CONTACT_US_AUTOREPLY");
    notice->show(&scene());
    saveScreen("notice");
    tap("btn_ok");

    InputDialog::showShared(&scene(), nullptr, text("S_BTN_OK").c_str());
    type(rewardText(ResKind::Wood, 30));
    saveScreen("text_input");
    // Closed and settled before the question is asked, so the last picture shows the question
    // alone.
    topDialog()->close();
    settle();

    MessageDialog::askShared(&scene(), text("S_TITLE_INFO"), LStrings::format("S_DIAMONDSHOP_BUY", 45), "S_SHOP_BUY",
                             nullptr);
    saveScreen("question_with_price");
}

}  // namespace
