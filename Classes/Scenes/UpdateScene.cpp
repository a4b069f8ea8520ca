/*
 * Brings the assets up to date through an AssetUpdater, then loads the tables and moves on to the
 * start scene. The updater's events either end an attempt with a result or let it go on; a good
 * result leads to onUpdateOK, a bad one to a new attempt after a pause. The base class holds that
 * retry and the way to the start scene, and reaches the attempt itself through the virtual
 * checkVer. The manifest must be on disk before the updater is made, and the listener and timers
 * are detached when the layer leaves.
 */
#include "Scenes/UpdateScene.h"

#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogNotice.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Platform/OSHelper.h"
#include "Scenes/SceneManager.h"
#include "Scenes/WebReply.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"

using namespace engine;

namespace {

constexpr const char* RETRY_KEY = "UpdateLayer::onRetry";
constexpr float RETRY_SECONDS = 3;
constexpr int IMMEDIATE_RETRIES = 4;

/// Since the player was last told. It outlives a restart.
int failedDownloads = 0;

std::string projectManifestPath() { return files().writablePath() + "project.manifest"; }

// Each "update" folder goes in front of the one before it, so "update/s/" is searched first and
// downloaded files win over those of the same name in "ui" and "s".
void addDownloadsToSearchPath() {
    const std::string& writable = files().writablePath();
    files().addSearchPath(writable);
    for (const char* folder : {"update/ui/", "update/", "update/s/"}) {
        files().addSearchPath(writable + folder, Files::Place::Front);
    }
    for (const char* folder : {"ui", "s"}) files().addSearchPath(folder);
}

}  // namespace

bool UpdateScene::init() {
    addChild(make<UpdateLayerEx>());
    return true;
}

// UpdateLayerBase

void UpdateLayerBase::onExit() {
    // The scheduled retry holds a plain pointer to the layer, so it must not outlive the layer's
    // time on screen.
    unscheduleAll();
    ShellLayer::onExit();
}

std::string UpdateLayerBase::retryLater() {
    // Shown when the string table has no such key, for instance because the tables are not loaded
    // yet.
    std::string text = "Network connection failed, retry later~";
    LStrings::getvalue("S_NET_CONNECTION_FAIL", text);
    toast(text);
    scheduleOnce(RETRY_KEY, RETRY_SECONDS, std::bind_front(&UpdateLayerBase::onRetry, this));
    return text;
}

// Runs the derived class's attempt from its beginning, so failures repeat every few seconds for as
// long as the layer stays on screen.
void UpdateLayerBase::onRetry(float) { checkVer(); }

void UpdateLayerBase::showNoticeAndStart() {
    std::string text;
    auto* notice = LStrings::getvalue("S_GAME_NOTICE", text) ? make<DialogNotice>() : nullptr;
    // Without a notice text there is no dialog to wait for. Otherwise the start scene opens from
    // the dialog's callback, whatever its result.
    if (!notice) return openStartGameScene();
    notice->m_msg = text;
    notice->show(this, std::bind_front(&UpdateLayerBase::noticeDialogRet, this));
}

void UpdateLayerBase::noticeDialogRet(Ref*, int) { openStartGameScene(); }

void UpdateLayerBase::openStartGameScene() {
    MusicManager::getInstance()->setMute(!settings().getBool(SETTING_MUSIC, true));
    SceneManager::getInstance()->runScene(SCENE_START, true);
}

// UpdateLayerEx

bool UpdateLayerEx::init() {
    m_startBG = addTitlePicture(false);
    m_progress = addLoadingBar("... ...");
    // The bar may be null, which is why the progress event checks it as well.
    m_barBG = m_progress ? m_progress->parent() : nullptr;

    // The updater is given the manifest's path, so the file has to be right before the updater is
    // made.
    checkBaseVersionFile();
    m_updater = make<AssetUpdater>(projectManifestPath(), files().writablePath());
    return true;
}

void UpdateLayerEx::checkBaseVersionFile() {
    // The folder's address holds the client's version, and also the server's port, which a local one changes.
    const std::optional<std::string> text = readFile(projectManifestPath());
    if (text && text->find(updateFolderUrl()) != std::string::npos) return;
    // Written over the old one, which stays until the new one is whole.
    generaterBaseVersionFile();
    // The version file stored beside the replaced manifest goes with it.
    if (text) removeFile(files().writablePath() + "version.manifest");
}

// Writes a minimal manifest that tells the updater where to look. The folder address in it is also
// what checkBaseVersionFile searches for at the next start, so the two must keep using the same
// function.
void UpdateLayerEx::generaterBaseVersionFile() {
    log("generaterVersionFile");
    const std::string base = updateFolderUrl();
    log("verurl %s", base);
    writeFile(projectManifestPath(), fmt::sprintf(R"({
    "engineVersion": "%s",
    "packageUrl": "%s/",
    "remoteManifestUrl": "%s/update/project.manifest",
    "remoteVersionUrl": "%s/update/version.manifest",
    "version": "1.7.0"
}
)",
                                                  AssetUpdater::VERSION, base, base, base));
}

void UpdateLayerEx::onEnter() {
    UpdateLayerBase::onEnter();
    log("updateex");
    checkVer();
}

// The listener is bound to a plain pointer to this layer. It is taken from the updater before the
// base class finishes the exit, so that later events do not reach a layer that is gone.
void UpdateLayerEx::onExit() {
    m_updaterListener = nullptr;
    m_updater->setListener(nullptr);
    UpdateLayerBase::onExit();
}

// Retries come through here too, so the listener is set anew for each attempt.
void UpdateLayerEx::checkVer() {
    m_updaterListener = std::bind_front(&UpdateLayerEx::onAssetsManagerEvent, this);
    m_updater->setListener(m_updaterListener);
    m_updater->update();
}

void UpdateLayerEx::onAssetsManagerEvent(const UpdateEvent& event) {
    using enum UpdateEvent::Code;
    switch (event.code) {
        case NoLocalManifest: return endAttempt(Result::NoLocalManifest);
        case ManifestDownloadFailed:
        case ManifestParseFailed: return endAttempt(Result::BadManifest);
        case AlreadyUpToDate:
        case UpdateFinished: return endAttempt(Result::Ok);
        case AssetUpdated: return onAssetUpdated(event.assetId);
        case UpdateFailed: return onAssetsFailed();
        // One lost asset does not end the attempt. The result is only noted, and UpdateFailed
        // decides whether to download again.
        case AssetFailed: m_updateResult = Result::AssetFailed; break;
        case Progress:
            if (m_progress) m_progress->setPercent(event.percent);
            break;
        case NewVersionFound:
        case DecompressionFailed: break;
    }
}

void UpdateLayerEx::onAssetUpdated(const std::string& assetId) {
    // The match is on part of the id, so a path in front of the file name does not matter.
    if (assetId.find("gc.zip") != std::string::npos || assetId.find("gc.txt") != std::string::npos) {
        log("update need reloadgame");
        // Not reset by a retry: if the asset came during an attempt that failed, the later success
        // still asks for the reload.
        m_needReload = true;
    }
    log("update download file %s ok", assetId);
}

void UpdateLayerEx::onAssetsFailed() {
    m_updateResult = Result::Failed;
    // The first four failures each download the failed assets again at once. The fifth resets the
    // count and ends the attempt, so the player is told and the next attempt has four quick tries
    // again.
    if (++failedDownloads <= IMMEDIATE_RETRIES) return m_updater->downloadFailedAssets();
    failedDownloads = 0;
    onAssetsUpdateEnd();
}

void UpdateLayerEx::endAttempt(Result result) {
    m_updateResult = result;
    onAssetsUpdateEnd();
}

void UpdateLayerEx::onAssetsUpdateEnd() {
    log("AssetsUpdateEnd %d", static_cast<int>(m_updateResult));
    m_updateResult == Result::Ok ? onUpdateOK() : onUpdateFail();
}

// The call inside the log argument does the work: without this line there would be no message and
// no retry.
void UpdateLayerEx::onUpdateFail() { log("%s", retryLater()); }

void UpdateLayerEx::onUpdateOK() {
    // The tables are not loaded and the start scene is not opened here, since the dialog's
    // callback reloads the game instead.
    if (m_needReload) {
        showNew<MessageDialog>(this, LStrings::get("S_TITLE_INFO"), LStrings::get("S_UPDATE_NEEDRELOAD"),
                               std::bind_front(&UpdateLayerEx::reloadgameCallBack, this));
        return;
    }
    // Has to come before the loads below, or they would not look in the downloaded folders.
    addDownloadsToSearchPath();
    log("UpdateLayerEx::onUpdateOK() 0");
    LStrings::load();
    log("UpdateLayerEx::onUpdateOK() 1");
    GameCfg::getInstance()->load();
    // What the model holds of the tables from before must not point into the ones that are gone.
    GameData::getInstance()->m_station.findRowsAgain();
    GameData::getInstance()->m_battleStation.findRowsAgain();
    log("UpdateLayerEx::onUpdateOK() 2 ");
    GameData::getInstance()->loadGemeServer();
    showNoticeAndStart();
}

void UpdateLayerEx::reloadgameCallBack(int) { OSHelper::reloadgame(); }
