#pragma once

#include "engine/Application.h"

/// The game as the engine sees it. It owns no game state.
class GameApplication : public engine::Application {
public:
    /// All of the start-up but the first scene: the view, the search path and the language.
    void prepare();

    engine::ContextAttributes contextAttributes() const override { return {8, 8, 8, 8, 24, 8}; }
    bool onStart() override;
    void onBackground() override;
    void onForeground() override;
};
