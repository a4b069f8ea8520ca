#pragma once

#include "UI/ViewLayer.h"
#include "engine/scene/Sprite.h"

class StartBG;

/// The base of the screens around the game: the update, the start screen, the log-in, loading, the restart.
class ShellLayer : public ViewLayer {
public:
    void onViewResized() override;

protected:
    /// Adds the node and keeps it in the middle of the visible area.
    void addCentered(engine::Node* node);
    StartBG* addTitlePicture(bool withLogo);
    /// A full bar, whose parent is its background. Null when the assets lack it.
    engine::Progress* addLoadingBar(const std::string& label);
    /// The small picture of the town, over a line named "loginmsgtext".
    void addStatusPicture(const std::string& status);

private:
    std::vector<engine::RefPtr<engine::Node>> m_centered;
};
