#pragma once

#include "Scenes/ShellLayer.h"
#include "engine/update/AssetUpdater.h"

/// The stored switch for music and effects.
inline constexpr const char* SETTING_MUSIC = "music";

/// What the two ways of updating share: the retry, and the road to the start screen.
class UpdateLayerBase : public ShellLayer {
public:
    /// Starts an attempt.
    virtual void checkVer() = 0;
    void onExit() override;

protected:
    /// Tells the player, tries again after a while, and returns the text that it showed.
    std::string retryLater();
    void showNoticeAndStart();

private:
    void onRetry(float);
    void noticeDialogRet(engine::Ref* dialog, int result);
    void openStartGameScene();
};

/// The hot update: brings the assets up to date, and then loads the tables from them.
class UpdateLayerEx : public UpdateLayerBase {
public:
    enum class Result { None = 0, Ok = 1, NoLocalManifest = -1, BadManifest = -2, Failed = -3, AssetFailed = -4 };

    bool init();
    void onEnter() override;
    void onExit() override;
    void checkVer() override;

private:
    static void checkBaseVersionFile();
    static void generaterBaseVersionFile();
    void onAssetsManagerEvent(const engine::UpdateEvent& event);
    void onAssetUpdated(const std::string& assetId);
    void onAssetsFailed();
    void endAttempt(Result result);
    void onAssetsUpdateEnd();
    void onUpdateFail();
    void onUpdateOK();
    void reloadgameCallBack(int result);

    bool m_needReload = false;  // an asset has come that only a new process can use
    StartBG* m_startBG = nullptr;
    engine::Node* m_barBG = nullptr;
    engine::Progress* m_progress = nullptr;
    engine::RefPtr<engine::AssetUpdater> m_updater;
    engine::AssetUpdater::Listener m_updaterListener;
    Result m_updateResult = Result::None;
};

/// The first scene, and the first again after every restart.
class UpdateScene : public engine::Scene {
public:
    bool init();
};
