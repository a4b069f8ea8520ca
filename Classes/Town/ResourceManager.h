#pragma once

namespace engine {
class SpriteFrame;
}

/// Supplies a building's picture to the dialogs, loading its art when it is first needed.
class ResourceManager {
public:
    static ResourceManager* getInstance();
    static void freeInstance();

    void loadBuildingAnim(int artId);
    /// "ui_help.png" for a building without art.
    engine::SpriteFrame* getBuildingAnimFirstFrame(int artId);

private:
    static ResourceManager* m_Instance;
};
