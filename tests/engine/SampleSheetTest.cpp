/*
 * Dresses the sample layout with a backdrop, three sprites and changed widget states, then saves a
 * single picture of the whole screen.
 */
#include "tests/engine/SampleSheet.h"

#include "engine/scene/Sprite.h"

using namespace engine;

TEST_F(SampleSheet, IsSavedWithoutFaults) {
    auto* backdrop = make<Panel>();
    backdrop->setFill(Color::rgb(0x2F3D26));
    backdrop->setSize(stage().designSize());
    scene().addChild(backdrop, -1);

    auto* grey = make<Sprite>("ui_star.png");
    grey->setGrey(true);
    auto* radial = make<Progress>("ui_clock.png", Progress::Fill::Clockwise);
    auto* straight = make<Progress>("ui_star.png");
    radial->setPercent(65);
    straight->setPercent(65);
    float x = 28;
    // std::exchange hands out the old x and moves it on by 46, so the three sprites stand at 28,
    // 74 and 120.
    for (Sprite* sprite : std::initializer_list<Sprite*>{grey, radial, straight}) {
        sprite->setPosition({std::exchange(x, x + 46), 41});
        widget("sprites")->addChild(sprite);
    }

    widget("tab_0")->setHighlighted(true);
    widget("list/#2/mark")->setVisible(true);
    widget<Text>("count")->setText("12");
    list->scrollTo(50);
    typeInto("secret", "hunter");
    input().press(centerOf("pressed"));
    saveScreen("english", "sample_sheet");
}
