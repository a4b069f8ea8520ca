#pragma once

#include "engine/scene/Stage.h"

/// A layer whose origin stays on the lower left corner of the visible area, however the window is shaped.
class ViewLayer : public engine::Layer {
public:
    ViewLayer() { moveToView(); }

    void onEnter() override {
        moveToView();
        Layer::onEnter();
    }
    void onViewResized() override {
        moveToView();
        Layer::onViewResized();
    }

private:
    void moveToView() { setPosition(engine::stage().visibleOrigin()); }
};
