/*
 * Plays touches, drags, wheel turns, typed keys and window sizes against the widgets of a sample
 * layout, then checks what the handlers heard and what the widgets hold. The tests reach the
 * layout through `root`, its list through `list`, and single widgets by name, where `@109/send` is
 * the child `send` of the row tagged 109. Time moves on where a test asks for it with `step` or
 * `play`, so animation, scrolling and coasting can be checked at chosen moments. Handlers that
 * take the layout away swap `root` for null first, so that no later call goes through it.
 */
#include "engine/Application.h"
#include "engine/io/Files.h"
#include "tests/engine/SampleSheet.h"

using namespace engine;
using namespace testing;
using enum TouchPhase;
using RowEvent = ListView::RowEvent;

using Widgets = SampleSheet;

TEST_F(Widgets, ATapNeedsATouchThatBeginsAndEndsOnAnEnabledWidget) {
    Widget* button = widget("normal");
    std::vector<TouchPhase> phases;
    int taps = 0, leaks = 0;
    button->onTouch([&](Widget*, TouchPhase phase) { phases.push_back(phase); });
    button->onTap([&] { ++taps; });
    // The panel's own handler must stay silent: a tap taken by the button is not a tap on what
    // lies around it.
    widget("Panel_body")->onTap([&] { ++leaks; });

    tap(button);
    dragBy(button, {0, 200}, FRAME);
    // The tap gives Began and Ended. The drag of 200 gives Began, Moved and Cancelled, and
    // therefore adds nothing to `taps`.
    EXPECT_THAT(phases, ElementsAre(Began, Ended, Began, Moved, Cancelled));
    // Disabling the parent is enough to stop the button, whose own flag is left as it was.
    widget(button->parent())->setEnabled(false);
    tapDisabled(button);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(leaks, 0);
}

TEST_F(Widgets, AHandlerMayReplaceItselfAndRemoveTheLayout) {
    // Text this long lives on the heap, and the handler holds its own copy. The handler reads it
    // after replacing itself and removing its widget, so the text is intact only if the running
    // handler is kept alive until it returns.
    const std::string word = "a capture too long to be stored in place";
    std::string heard;
    widget("normal")->onTap([&, word](Widget* sender) {
        sender->onTap(nullptr);
        std::exchange(root, nullptr)->removeFromParent();
        heard = word;
    });
    tap("normal");
    EXPECT_EQ(heard, word);
    EXPECT_FALSE(isShown("normal"));
}

TEST_F(Widgets, AWidgetWhoseLayoutGoesInMidTouchCallsNoMoreHandlers) {
    std::vector<TouchPhase> phases;
    widget("normal")->onTouch([&](Widget*, TouchPhase phase) {
        phases.push_back(phase);
        // A second phase would find `root` null and do nothing but be recorded, so a call after
        // the removal shows up in `phases` instead of crashing the test.
        if (root) std::exchange(root, nullptr)->removeFromParent();
    });
    tapAt(centerOf("normal"));
    EXPECT_THAT(phases, ElementsAre(Began));
}

TEST_F(Widgets, ATapByNameRefusesWhatAPlayerCannotReach) {
    const auto refusal = [&](const char* name) { return std::string(canTap(name).message()); };
    EXPECT_TRUE(canTap("normal"));
    EXPECT_THAT(refusal("nothing"), HasSubstr("not in the running scene"));
    EXPECT_THAT(refusal("mark"), HasSubstr("hidden"));
    EXPECT_THAT(refusal("disabled"), HasSubstr("disabled"));
    // Row tags are 100 plus the index, so this is the last of the twelve rows.
    EXPECT_THAT(refusal("@111"), HasSubstr("off screen"));
    // Scrolling brings on the other refusal: a row cut off by the list's own view is told apart
    // from one beyond the screen.
    list->scrollTo(40);
    EXPECT_THAT(refusal("@105"), HasSubstr("clipped"));

    auto* cover = make<Panel>();
    cover->setSize(stage().designSize());
    cover->setTouchEnabled(true);
    scene().addChild(cover);
    EXPECT_THAT([&] { tap("normal"); }, ThrowsMessage<std::runtime_error>(HasSubstr("covered")));
    // The panel has to let touches through again, or the next tap would still be refused as
    // covered and never get as far as the listener below.
    cover->setTouchEnabled(false);
    scene().addChild(make<Node>(), 1);
    // This takes the last child to be the node just added. Returning true claims the touch, though
    // the node is no widget and covers nothing by its size.
    scene().children().back()->listeners().touch.began = [](const Touch&) { return true; };
    EXPECT_THAT([&] { tap("normal"); }, ThrowsMessage<std::runtime_error>(HasSubstr("swallowed")));
}

TEST_F(Widgets, AListSelectsTappedRowsAndTheSelectionFollowsItsRow) {
    std::vector<int> heard;
    list->onRowTap([&](Widget* row) { heard.push_back(row->tag()); });
    widget("@109/send")->onTap([&] { heard.push_back(list->selectedIndex()); });
    list->rowByTag(101)->setEnabled(false);

    tapDisabled("@101");
    tap("@102");
    tap("@109/send");
    // The disabled row is not heard. The tap on `send` reaches the row first, as 109, and then the
    // button, which already finds index 9 selected.
    EXPECT_THAT(heard, ElementsAre(102, 109, 9));

    list->insertRow(cloneOf(list->rowModel()), 3);
    list->insertRow(cloneOf(list->rowModel()), 0);
    list->removeRow(1);
    // The selected row goes from 9 to 10 with the insertion at 3, to 11 with the one at 0, and
    // back to 10 with the removal at 1. Row 103 goes the same way: 3, 4, 5, 4.
    EXPECT_EQ(list->selectedIndex(), 10);
    EXPECT_EQ(list->indexOf(list->rowByTag(103)), 4);
    // The row leaves by way of the node tree and not through `removeRow`, and the list must still
    // drop its selection.
    list->selectedRow()->removeFromParent();
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(Widgets, ADragThroughAButtonScrollsCoastsAndComesToRestWithinTheEnds) {
    std::vector<RowEvent> events;
    list->onRowEvent([&](RowEvent event) { events.push_back(event); });
    widget("@102/send")->onTap([] { FAIL() << "a drag is not a tap"; });

    // A drag towards positive y raises the offset, here by about the length of the drag. It starts
    // on a button, which must give the touch up to the list.
    dragBy("@102/send", {0, 100});
    const float released = list->offset();
    EXPECT_NEAR(released, 100, 15);
    play(3);
    EXPECT_GT(list->offset(), released + 50);
    // The row under the finger was pressed, but no further row event may follow, since the touch
    // became a scroll.
    EXPECT_THAT(events, ElementsAre(RowEvent::Pressed));

    dragBy(list, {0, -600});
    // The drag may pull the list past its start. Once let go, it must settle on exactly 0.
    EXPECT_LT(list->offset(), 0);
    play(2);
    EXPECT_EQ(list->offset(), 0);

    input().wheel(centerOf(list), -100);
    play(0.2f);
    // Twelve rows of 84, eleven gaps of 8 and 20 more make 1116. Less the 436 that the view shows,
    // the offset ends at 680, however far the wheel was turned.
    EXPECT_FLOAT_EQ(list->offset(), 12 * 84 + 11 * 8 + 20 - 436);
    list->removeAllRows();
    // The offset is brought back on the next step. Without rows there is nothing to scroll, so 0
    // is the one place left.
    step();
    EXPECT_EQ(list->offset(), 0);
}

// The mouse that a touch screen makes of a finger is left out: the finger itself is the touch.
TEST_F(Widgets, TheMouseOfAFingerIsNotASecondTouch) {
    struct : Application {
        bool onStart() override { return true; }
        void onBackground() override {}
        void onForeground() override {}
    } application;
    int taps = 0;
    widget("@102/send")->onTap([&] { ++taps; });
    // The last argument marks the click as made from a finger. The same click without the mark
    // counts as a tap.
    clickInWindow(application, centerOf("@102/send"), true);
    EXPECT_EQ(taps, 0);
    clickInWindow(application, centerOf("@102/send"), false);
    EXPECT_EQ(taps, 1);
}

TEST_F(Widgets, RowsOutOfViewAreNotDrawn) {
    struct Probe : Node {
        void draw(Canvas&, const Transform&, Color) override { ++draws; }
        int draws = 0;
    };
    auto* probe = make<Probe>();
    // The eleven rows before this one take up 11 * (84 + 8) = 1012, far more than the 436 in view,
    // so the probe starts out of sight.
    list->row(11)->addChild(probe);
    stage().draw();
    EXPECT_EQ(probe->draws, 0);
    list->scrollToEnd();
    stage().draw();
    EXPECT_EQ(probe->draws, 1);
}

TEST_F(Widgets, ACloneKeepsItsClassAndOwnsItsChildren) {
    // Overriding `newInstance` is what lets a clone come out as a `Row`. A subclass without it
    // would be cloned through its base's version.
    struct Row : Panel {
        using Panel::copyFrom;
        Widget* newInstance() const override { return make<Row>(); }
    };
    auto* model = make<Row>();
    model->copyFrom(*list->rowModel());
    Row* copy = cloneOf(model);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->frameName(), "ui_row.png");
    EXPECT_EQ(find<Button>(copy, "send")->title(), "Send");
    // Had the copy shared its children with the model, the model's name would change too.
    find<Text>(copy, "name")->setText("Changed");
    EXPECT_EQ(find<Text>(model, "name")->text(), "Scout");
    EXPECT_EQ(find<Text>(copy, "name")->size(), Size(140, 28));
    EXPECT_EQ(cloneOf(list)->rowCount(), 12);

    const float x = find(copy, "send")->position().x;
    copy->setSize({copy->size().width + 100, 84});
    // The button keeps its distance from the right edge, so its x grows by the same 100 as the
    // row's width. `mark` instead stretches with the whole row.
    EXPECT_EQ(find(copy, "send")->position().x, x + 100);
    EXPECT_EQ(find(copy, "mark")->size(), copy->size());
}

TEST_F(Widgets, AFieldEditsWholeCharactersAndGivesUpTheKeyboard) {
    auto* field = widget<TextField>("field");
    int submits = 0;
    field->onSubmit([&] { ++submits; });
    // The tab is dropped, the backspace takes the whole of the last character and not one of its
    // bytes, and the line end submits without entering the text.
    typeInto(field, "a\t中文\b\n");
    EXPECT_EQ(field->text(), "a中");
    EXPECT_EQ(submits, 1);
    type(std::string(30, 'W'));
    // The limit of 20 counts characters, not bytes: two are there already, so 18 of the 30 go in.
    EXPECT_EQ(field->text(), "a中" + std::string(18, 'W'));
    // The label holds just the part that fits around the caret at the end, so the first two
    // characters are out of sight.
    EXPECT_THAT(field->label()->text(), StartsWith("W"));
    EXPECT_LT(field->label()->size().width, field->size().width);

    // What the font cannot draw would be an empty box: it is left out, and the field says so. A password keeps it.
    int undrawable = 0;
    field->onUndrawable([&] { ++undrawable; });
    typeInto(field, "Zed \U0001F600 Ab");
    // Typing into a field starts it afresh. Both spaces around the dropped character stay.
    EXPECT_EQ(field->text(), "Zed  Ab");
    EXPECT_EQ(undrawable, 1);
    field->setText("\u2764");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(undrawable, 2);

    typeInto("secret", "pw\U0001F600");
    EXPECT_EQ(widget<TextField>("secret")->text(), "pw\U0001F600");
    EXPECT_FALSE(field->hasFocus());
    // Three characters show as three dots, the undrawable one included.
    EXPECT_THAT(shownTexts(), AllOf(Contains("•••"), Not(Contains("pw"))));
    root->removeFromParent();
    // Input must not keep pointing at a field that has left the scene.
    EXPECT_EQ(input().textTarget(), nullptr);
}

struct NoApplication : Application {
    bool onStart() override { return true; }
    void onBackground() override {}
    void onForeground() override {}
};

/// A key, or with `typed` the text that the window reports.
struct Edit {
    engine::Key key = engine::Key::Enter;
    KeyMods mods = {};
    std::string typed = {};
    int times = 1;
};
Edit press(engine::Key key, int times = 1) { return {key, {}, {}, times}; }
Edit shift(engine::Key key, int times = 1) { return {key, {.shift = true}, {}, times}; }
Edit command(engine::Key key, int times = 1) { return {key, {.command = true}, {}, times}; }
Edit typed(std::string text) { return {.typed = std::move(text)}; }

// `caret` and `anchor` count characters from the start of the text. They are equal when nothing is
// selected; Shift+Home from 5 leaves the caret at 0 and the anchor at 5.
struct CaretCase {
    std::string name, start;
    std::vector<Edit> edits;
    std::string text;
    int caret, anchor;
};

// Each begins with `start` typed into the field, which takes 20 characters, and the caret at its end.
TEST_F(Widgets, AFieldEditsAtItsCaretAsADesktopFieldDoes) {
    // In the case pasted twice, the 11 characters would make 22. The second paste finds room for
    // 9, which gives "hello wor" and a caret at 20.
    const CaretCase cases[] = {
        {"typed in the middle", "hello world", {press(engine::Key::Home), press(engine::Key::Right, 2), typed("X")}, "heXllo world", 3, 3},
        {"deleted after the caret", "hello world", {press(engine::Key::Left, 5), press(engine::Key::Delete)}, "hello orld", 6, 6},
        {"erased before the caret", "hello world", {press(engine::Key::Left, 6), press(engine::Key::Backspace)}, "hell world", 4, 4},
        {"at the ends nothing goes", "ab", {press(engine::Key::Delete), press(engine::Key::Home), press(engine::Key::Backspace)}, "ab", 0, 0},
        {"a selection typed over", "hello world", {press(engine::Key::Home), shift(engine::Key::Right, 5), typed("J")}, "J world", 1, 1},
        {"Shift+Home selects back", "hello world", {press(engine::Key::Left, 6), shift(engine::Key::Home)}, "hello world", 0, 5},
        {"Shift+End and Delete", "hello world", {press(engine::Key::Left, 6), shift(engine::Key::End), press(engine::Key::Delete)}, "hello", 5, 5},
        {"Left ends a selection at its start", "hello", {command(engine::Key::A), press(engine::Key::Left), typed("X")}, "Xhello", 1, 1},
        {"Right ends it at its end", "hello", {command(engine::Key::A), press(engine::Key::Right), typed("X")}, "helloX", 6, 6},
        {"cut and pasted twice, up to the limit",
         "hello world", {command(engine::Key::A), command(engine::Key::X), command(engine::Key::V, 2)}, "hello worldhello wor", 20, 20},
        {"copied and pasted at the end",
         "hello world", {press(engine::Key::Left, 6), shift(engine::Key::Home), command(engine::Key::C), press(engine::Key::End), command(engine::Key::V)},
         "hello worldhello", 16, 16},
        {"Chinese, between characters", "你好世界", {press(engine::Key::Left, 2), typed("和")}, "你好和世界", 3, 3},
        {"a full field takes nothing at the caret", "abcdefghijklmnopqrst", {press(engine::Key::Home), typed("X")},
         "abcdefghijklmnopqrst", 0, 0},
    };
    NoApplication application;
    auto* field = widget<TextField>("field");
    for (const CaretCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Empties the field and gives it the focus, so that nothing carries over from the case
        // before.
        typeInto(field, "");
        typeInWindow(application, each.start);
        for (const Edit& edit : each.edits) {
            // An edit with no `typed` text is a key press, so a case cannot ask for empty text to
            // be typed.
            for (int time = 0; time < edit.times; ++time)
                edit.typed.empty() ? pressKey(application, edit.key, edit.mods) : typeInWindow(application, edit.typed);
        }
        EXPECT_EQ(field->text(), each.text);
        EXPECT_EQ(field->caret(), each.caret);
        EXPECT_EQ(field->selectionAnchor(), each.anchor);
    }

    // An input method's composition stands at the caret until it is confirmed, and keeps the keys to itself.
    typeInto(field, "");
    typeInWindow(application, "ab");
    pressKey(application, engine::Key::Left);
    composeInWindow(application, "zhong");
    EXPECT_EQ(field->label()->text(), "azhongb");
    // Home must not move the caret while the composition is open, or the confirmed character would
    // land before the "a".
    pressKey(application, engine::Key::Home);
    // An empty composition closes the open one. The confirmed text then arrives as ordinary
    // typing, at caret 1 between "a" and "b".
    composeInWindow(application, "");
    typeInWindow(application, "中");
    EXPECT_EQ(field->text(), "a中b");
    EXPECT_EQ(field->caret(), 2);

    // The text scrolls to keep the caret in sight.
    typeInto(field, "abcdefghijklmnopqrst");
    EXPECT_THAT(field->label()->text(), AllOf(EndsWith("rst"), Not(StartsWith("a"))));
    pressKey(application, engine::Key::Home);
    EXPECT_THAT(field->label()->text(), AllOf(StartsWith("abc"), Not(EndsWith("t"))));

    // A password gives nothing to the clipboard.
    setClipboardText("kept");
    typeInto("secret", "hunter22");
    pressKey(application, engine::Key::A, {.command = true});
    pressKey(application, engine::Key::C, {.command = true});
    EXPECT_EQ(clipboardText(), "kept");
}

// Enter and Tab that a field has no use for go on; Alt+Enter is the window's, never a field's.
TEST_F(Widgets, AFieldTakesEnterAndTabOnlyWhenItHasUseForThem) {
    NoApplication application;
    int entered = 0, submitted = 0;
    std::vector<bool> tabs;
    scene().listeners().enterKey = [&] { return ++entered, true; };
    auto* field = widget<TextField>("field");
    tap(field);
    // The field has no submit handler yet, so this Enter goes on to the scene and is counted
    // there.
    pressKey(application, engine::Key::Enter);
    pressKey(application, engine::Key::Tab);
    EXPECT_EQ(entered, 1);
    field->onSubmit([&] { ++submitted; });
    field->onTab([&](bool backward) { tabs.push_back(backward); });
    pressKey(application, engine::Key::Enter);
    // The last argument marks Alt+Enter. It reaches neither the field nor the scene, so both
    // counts stay at 1.
    pressKey(application, engine::Key::Enter, {}, true);
    pressKey(application, engine::Key::Tab);
    pressKey(application, engine::Key::Tab, {.shift = true});
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(entered, 1);
    EXPECT_THAT(tabs, ElementsAre(false, true));
}

TEST_F(Widgets, DialogsAndScreensFollowTheWindow) {
    writeFile(
        writable.path() + "hud.csb",
        R"(<layout><screen><panel name="corner" size="40 40" anchor="1 1" at="100%-8 100%-8"/></screen></layout>)");
    auto* layer = make<Node>();
    scene().addChild(layer);
    layer->addChild(loadLayout(writable.path() + "hud.csb"));
    // The layer is moved so that the check fails if the screen is placed by its parent and not by
    // the window.
    layer->setPosition({30, 30});
    for (const Size window : {Size(1136, 640), Size(1024, 768), Size(2100, 900)}) {
        stage().setFrameSize(window);
        const Rect view = stage().visibleRect();
        // The panel's corner is 8 inside the view and half of its 40 is 20, so its centre lies 28
        // from either edge.
        EXPECT_NEAR(centerOf("corner").x, view.right() - 28, 0.01);
        EXPECT_NEAR(centerOf("corner").y, view.top() - 28, 0.01);
        EXPECT_TRUE(canTap("button_close"));
        EXPECT_THAT(screenFaults(), IsEmpty());
    }
}

TEST_F(Widgets, AMissingOrDamagedLayoutIsNullAndOneLogLine) {
    writeFile(writable.path() + "torn.csb", "<layout><panel");
    for (const std::string& file : {std::string("absent.csb"), writable.path() + "torn.csb"}) {
        EXPECT_EQ(loadLayout(file), nullptr);
        EXPECT_EQ(Timeline::load(file), nullptr);
        // The file was asked for twice, as a layout and as a timeline, yet leaves a single line in
        // the log.
        EXPECT_THAT(logged(file), SizeIs(1));
    }
}

TEST_F(Widgets, ATimelineReportsEventsAndItsLastFrameAndFinishesWhatItInterrupts) {
    const RefPtr<Timeline> timeline = Timeline::load("sample.csb");
    std::vector<std::string> heard;
    timeline->onEvent([&](const std::string& name) { heard.push_back(name); });
    timeline->onLastFrame([&] { heard.push_back("last"); });
    const float x = centerOf("normal").x;

    timeline->play(root, "animation0");
    step();
    // Starting another animation brings the interrupted one to its end at once: the opacity is 255
    // before any more time passes.
    timeline->loop(root, "nudge");
    EXPECT_EQ(widget("Panel_body")->opacity(), 255);
    play(10 * FRAME);
    EXPECT_NEAR(centerOf("normal").x, x + 20, 0.1);
    // Ten frames and then one whole length carry the loop past its end and ten frames into the
    // second round, so "halfway" is heard on both sides of "last".
    play(timeline->duration("nudge"));
    EXPECT_THAT(heard, ElementsAre("halfway", "last", "halfway"));

    // The handler removes the nodes being animated while the timeline is still at work on them.
    // The test's own reference keeps the timeline itself alive.
    timeline->onLastFrame([&] { std::exchange(root, nullptr)->removeFromParent(); });
    timeline->play(root, "animation1");
    play(1);
    EXPECT_EQ(root, nullptr);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(Widgets, TheScreenCheckFindsEachKindOfFault) {
    auto* text = widget<Text>("english");
    // Sets the text and checks the whole screen, so a fault left by an earlier step would show up
    // here as well.
    const auto faultOf = [&](const std::string& content) {
        text->setText(content);
        return screenFaults();
    };
    // A percent sign alone is no fault; a placeholder that was never filled in, as in "%d left",
    // is.
    EXPECT_THAT(faultOf("100% sure"), IsEmpty());
    EXPECT_THAT(faultOf("Level S_RAW_KEY"), ElementsAre(HasSubstr("raw key")));
    EXPECT_THAT(faultOf("%d left"), ElementsAre(HasSubstr("raw key")));
    // The wide wrap keeps the hundred letters on one line, long enough to run off the screen.
    text->setWrapWidth(2000);
    EXPECT_THAT(faultOf(std::string(100, 'n')), ElementsAre(HasSubstr("leaves the screen")));
    text->setBox({60, 24});
    // The long text is still set, and the box now cuts it. The box of height 4 below is too low
    // for even one letter.
    EXPECT_THAT(screenFaults(), ElementsAre(HasSubstr("cut short")));
    text->setBox({60, 4});
    EXPECT_THAT(faultOf("a"), ElementsAre(HasSubstr("leaves its box")));
    // The image is never added to the scene: asking for a file that is absent is a fault by
    // itself. The empty text clears the fault before it.
    make<Image>("absent.png");
    EXPECT_THAT(faultOf(""), ElementsAre(HasSubstr("absent.png")));
}
