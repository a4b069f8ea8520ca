#pragma once

#include "engine/scene/Node.h"

/// The moving title picture behind the update, the start screen and the loading bar, with the logo, a tip and the
/// rights notice. Its own origin is the lower left of the visible area.
class StartBG : public engine::Node {
public:
    static StartBG* create() { return engine::make<StartBG>(); }
    bool init();

    void onViewResized() override;

    engine::Node* m_root = nullptr;
    /// Null when the layout has none.
    engine::Node* m_logo = nullptr;

private:
    void fitToView();
};
