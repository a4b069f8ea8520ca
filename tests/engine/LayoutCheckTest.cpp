#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/support/Ui.h"

using namespace engine;
using namespace testing;

namespace {

/// An empty screen with a HUD in front: whatever lies under the node named "hud".
class LayoutCheck : public UiTest {
protected:
    LayoutCheck() {
        hud->setName("hud");
        scene().addChild(hud, 10);
        step();
    }

    bool isHud(const Node& node) const override {
        for (const Node* around = &node; around; around = around->parent()) {
            if (around == hud.get()) return true;
        }
        return false;
    }

    Text* textAt(Node* parent, const std::string& content, Vec2 at) {
        auto* text = make<Text>(content, 24);
        text->setPosition(at);
        parent->addChild(text);
        return text;
    }

    Panel* plateOver(Node* parent, const Rect& area, int opacity = 255) {
        auto* plate = make<Panel>();
        plate->setFill(Color{40, 30, 20});
        plate->setOpacity(opacity);
        plate->setPosition(area.origin);
        plate->setSize(area.size);
        parent->addChild(plate);
        return plate;
    }

    RefPtr<Node> hud = make<Node>();
    const Vec2 middle = stage().visibleRect().center();
};

TEST_F(LayoutCheck, TextsThatMeetAreFoundUnlessAPlateBetweenThemHidesOne) {
    textAt(&scene(), "Old Tom", middle);
    textAt(&scene(), "Room for one more?", middle + Vec2(10, 4));
    EXPECT_THAT(layoutFaults(), ElementsAre(HasSubstr("\"Old Tom\" and  \"Room for one more?\" overlap")));

    scene().removeAllChildren();
    scene().addChild(hud, 10);
    textAt(&scene(), "Old Tom", middle);
    plateOver(&scene(), {middle - Vec2(200, 100), {400, 200}});
    textAt(&scene(), "Room for one more?", middle + Vec2(10, 4));
    EXPECT_THAT(layoutFaults(), IsEmpty()) << "the town behind a dialog";

    // A dimming veil does not hide, and what fades is not yet there to be read.
    scene().removeAllChildren();
    scene().addChild(hud, 10);
    textAt(&scene(), "Old Tom", middle);
    plateOver(&scene(), {middle - Vec2(200, 100), {400, 200}}, 128);
    Text* fading = textAt(&scene(), "Room for one more?", middle + Vec2(10, 4));
    EXPECT_THAT(layoutFaults(), SizeIs(1));
    fading->setOpacity(100);
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

TEST_F(LayoutCheck, NothingShowsThroughOrOverTheHud) {
    textAt(hud, "600", middle);
    textAt(&scene(), "Big Ben", middle + Vec2(4, 2));
    EXPECT_THAT(layoutFaults(), ElementsAre(HasSubstr("overlap")));

    // Behind a plate of the HUD a map label is hidden, and one in front of it is a fault.
    scene().removeAllChildren();
    scene().addChild(hud, 10);
    textAt(&scene(), "Big Ben", middle);
    plateOver(hud, {middle - Vec2(60, 20), {120, 40}});
    EXPECT_THAT(layoutFaults(), IsEmpty());
    textAt(&scene(), "Rosa", middle)->setZOrder(20);
    EXPECT_THAT(layoutFaults(), ElementsAre(HasSubstr("\"Rosa\" stands over the HUD's")));
}

TEST_F(LayoutCheck, ANameInTheBadgeIsFoundCutOrTooSmallToRead) {
    auto* badge = make<Node>();
    badge->setName("node_lefttop");
    hud->addChild(badge);
    Text* name = textAt(badge, "Wanderer of the Western Marshes", middle);
    name->setName("text_name");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    name->setWidthLimit(150);
    allowCutTexts = true;  // which a screen of overlong texts may say, but not of the player's name
    EXPECT_THAT(layoutFaults(), ElementsAre(HasSubstr("is cut in the badge")));
    name->setWhole({150, 24});
    EXPECT_THAT(layoutFaults(), ElementsAre(HasSubstr("is drawn too small to read")));
    name->setWhole({200, 60});
    EXPECT_THAT(layoutFaults(), IsEmpty());
    EXPECT_EQ(name->lines().size(), 2u);
}

TEST_F(LayoutCheck, AButtonOutOfTheWindowOrUnderTheHudIsFound) {
    auto* button = make<Button>();
    button->setName("btn_go");
    button->setSize({80, 48});
    button->setTouchEnabled(true);
    scene().addChild(button);
    button->setPosition(middle);
    EXPECT_THAT(layoutFaults(), IsEmpty());

    button->setPosition({stage().visibleRect().right() - 20, middle.y});
    EXPECT_THAT(layoutFaults(), ElementsAre("the button btn_go leaves the window"));

    // What a list lets through of a row's button is what is seen, and a veil over all of the window hides the rest.
    auto* list = make<ScrollView>();
    list->setSize({200, 100});
    scene().addChild(list);
    const RefPtr<Button> kept = button;
    button->removeFromParent();
    list->content()->addChild(button);
    const auto placeList = [&](Vec2 at) {
        list->setPosition(at);
        layoutTree(*list);
        // Half scrolled out at the bottom of the list, and half beyond its right side.
        const Rect box = list->worldBounds();
        button->setAnchor(CENTER);
        button->setPosition(list->content()->toLocal({box.right() - 20, box.bottom()}));
    };
    placeList({stage().visibleRect().right() - 160, middle.y});
    EXPECT_THAT(layoutFaults(), ElementsAre("the button btn_go leaves the window")) << "the list sticks out";
    placeList(middle);
    EXPECT_THAT(layoutFaults(), IsEmpty()) << "half scrolled out of its list";
    placeList({stage().visibleRect().right() - 160, middle.y});
    Panel* veil = plateOver(&scene(), stage().visibleRect(), 230);
    EXPECT_THAT(layoutFaults(), IsEmpty()) << "behind a dialog's veil";
    placeList({stage().visibleRect().right() + 100, middle.y});
    EXPECT_THAT(layoutFaults(), IsEmpty()) << "wholly out of the window, behind the veil";
    veil->removeFromParent();
    EXPECT_THAT(layoutFaults(), ElementsAre("the button btn_go leaves the window"));

    scene().removeChild(list);
    scene().addChild(button);
    button->setPosition(middle);
    plateOver(hud, {middle - Vec2(20, 20), {200, 40}});
    EXPECT_THAT(layoutFaults(), ElementsAre(HasSubstr("the button btn_go lies under the HUD's")));
}

}  // namespace
