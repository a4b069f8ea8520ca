/*
 * Compares the version of the local archive with the number that the update server reports, and
 * downloads the archive when the server's number is higher. Entering the layer starts an attempt,
 * and each answer reaches a handler that either sends the next request or ends the attempt in
 * onUpdateOK or onUpdateFail. The digest and version in the settings describe the archive on disk,
 * so they are written only after it has been replaced.
 */
#include "Scenes/UpdateLayer.h"

#include "Common/Common.h"
#include "Common/Kinds.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Scenes/WebReply.h"
#include "engine/core/Clock.h"
#include "engine/core/Digest.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"

using namespace engine;

namespace {

constexpr const char* SETTING_VERSION = "resver";
constexpr const char* SETTING_DIGEST = "pmgamer";
constexpr int FIRST_VERSION = 1;
// Below FIRST_VERSION, so a damaged archive is fetched again even when the server reports 1.
constexpr int DAMAGED_VERSION = -1;

std::string archivePath() { return files().writablePath() + "data.dat"; }

/// The old archive stays unless the new one is whole and opens.
bool replaceArchive(std::string_view bytes) {
    const std::string download = files().writablePath() + "data_tmp.dat";
    // The checks run on the temporary file and stop at the first failure, so the rename is reached
    // only with a complete zip archive.
    if (writeFile(download, bytes) && isZipArchive(download) && renameFile(download, archivePath())) return true;
    removeFile(download);
    return false;
}

}  // namespace

int UpdateLayer::getVerFromStr(const std::string& text, int defaultVersion) {
    return text.empty() ? defaultVersion : Common::getIntFromStr(text.c_str());
}

void UpdateLayer::onEnter() {
    UpdateLayerBase::onEnter();
    checkVer();
}

void UpdateLayer::checkVer() {
    const std::optional<std::string> archive = readFile(archivePath());
    const bool damaged = archive && md5Of(*archive) != settings().getString(SETTING_DIGEST);
    m_localResVer = damaged ? DAMAGED_VERSION : settings().getInt(SETTING_VERSION, FIRST_VERSION);

    // The time makes the address differ from second to second, so a cache keyed by address does
    // not answer with an old number.
    const std::string url = fmt::sprintf("%s?v=%d&t=%d", updateFolderUrl(), CLIENT_VERSION, wallSeconds());
    log("%s", url);
    request(url, &UpdateLayer::onWebResponse);
}

void UpdateLayer::request(const std::string& url, void (UpdateLayer::*handler)(const HttpResponse&)) {
    // The answer may come after the layer has left the screen: it holds the layer, and is then dropped.
    http().get(url, [self = RefPtr(this), handler](const HttpResponse& response) {
        if (self->isRunning()) (*self.*handler)(response);
    });
}

void UpdateLayer::onWebResponse(const HttpResponse& response) {
    log("onWebResponse");
    log("onWebResponse code %ld", response.status);
    if (!response.ok()) return onUpdateFail();

    // An empty answer counts as version 1: a local version of 1 is then current, while a damaged
    // one, at -1, is downloaded.
    m_serverResVer = getVerFromStr(response.body, FIRST_VERSION);
    log("ver %d new ver %d", m_localResVer, m_serverResVer);
    if (m_localResVer >= m_serverResVer) return onUpdateOK();
    request(fmt::sprintf("%s/data.dat?t=%d", updateFolderUrl(), wallSeconds()), &UpdateLayer::onWebResponse_data);
}

void UpdateLayer::onWebResponse_data(const HttpResponse& response) {
    if (!response.ok() || !replaceArchive(response.body)) return onUpdateFail();
    // With only the digest stored, the new archive still counts as whole, and the old, lower
    // version leads to another download.
    settings().setString(SETTING_DIGEST, md5Of(response.body));
    settings().setInt(SETTING_VERSION, m_serverResVer);
    onUpdateOK();
}

void UpdateLayer::onUpdateOK() {
    LStrings::load();
    GameCfg::getInstance()->load();
    GameData::getInstance()->loadGemeServer();
    showNoticeAndStart();
}
