#pragma once

#include "UI/ViewLayer.h"
#include "engine/ui/Layout.h"

/// Darkens all but one node and points at it, until that node is tapped. No screen uses it yet.
class GameHelperArrow : public ViewLayer {
public:
    static constexpr int Z_ORDER = 9999999;

    static GameHelperArrow* getInstance();

    bool init();
    void show(engine::Node* target);
    void refreshObjRect();

    void onEnter() override;
    void onExit() override;
    void update(float) override { refreshObjRect(); }

private:
    bool handleTouchEventBegin() { return true; }
    void handleTouchEventMove() {}
    void handleTouchEventEnd();

    static GameHelperArrow* m_instance;
    engine::Panel* m_left = nullptr;
    engine::Panel* m_top = nullptr;
    engine::Panel* m_bottom = nullptr;
    engine::Panel* m_right = nullptr;
    engine::RefPtr<engine::Node> m_target;  // held while in the scene, as it may be removed meanwhile
    engine::Node* m_arrow = nullptr;
};
