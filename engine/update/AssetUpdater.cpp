#include "engine/update/AssetUpdater.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/render/Frames.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutFile.h"

namespace engine {
namespace {

constexpr int DOWNLOADS_AT_ONCE = 4;

std::optional<Manifest> readManifest(const std::string& path) { return Manifest::parse(readFile(path).value_or("")); }

std::string escapedPath(const std::string& name) {
    std::string path;
    for (const unsigned char c : name) {
        const bool plain = (c < 0x80 && std::isalnum(c)) || std::string_view("/-._~").find(c) != std::string_view::npos;
        path += plain ? std::string(1, c) : fmt::format("%{:02X}", c);
    }
    return path;
}

/// The screen that shows the update has already loaded atlases, layouts and the index of frames, and a restart finds
/// all the rest loaded. What is on screen keeps its old pictures.
void forgetLoadedAssets() {
    animations().clear();
    frames().clear();
    textures().clear();
    forgetLayoutFiles();
    audio().unloadEffects();
}

}  // namespace

bool AssetUpdater::init(const std::string& localManifest, const std::string& storageFolder) {
    m_localManifest = localManifest;
    m_downloads.emplace(storageFolder + "update/",
                        readManifest(files().packagedPath() + Manifest::PACKAGED_NAME).value_or(Manifest{}));
    return true;
}

void AssetUpdater::update() {
    keepForFrame();
    m_attempt = std::make_shared<Attempt>();
    const std::optional<Manifest> local = readManifest(m_localManifest);
    if (!local) return report(Code::NoLocalManifest);

    m_attempt->manifestUrl = local->remoteManifestUrl;
    fetch(local->remoteVersionUrl, [this](const HttpResponse& response) { onVersion(response); });
}

void AssetUpdater::downloadFailedAssets() {
    if (!m_attempt || m_attempt->manifestText.empty()) return update();
    keepForFrame();
    for (std::string& name : std::exchange(m_attempt->failed, {})) m_attempt->waiting.push_back(std::move(name));
    downloadMore();
}

void AssetUpdater::fetch(const std::string& url, Http::Callback callback, HttpLimits limits) {
    http().get(
        url,
        [this, attempt = std::weak_ptr(m_attempt), callback = std::move(callback)](const HttpResponse& response) {
            if (attempt.expired()) return;
            keepForFrame();
            callback(response);
        },
        limits);
}

void AssetUpdater::onVersion(const HttpResponse& response) {
    // The version manifest is only a short cut, so whatever is wrong with it is left to the full one.
    const std::optional<Manifest> remote = response.ok() ? Manifest::parse(response.body) : std::nullopt;
    if (remote && remote->version == m_downloads->packagedVersion()) {
        keepOnly({});
        return report(Code::AlreadyUpToDate);
    }
    fetch(m_attempt->manifestUrl, [this](const HttpResponse& full) { onManifest(full); });
}

void AssetUpdater::onManifest(const HttpResponse& response) {
    if (!response.ok()) return report(Code::ManifestDownloadFailed);
    std::optional<Manifest> remote = Manifest::parse(response.body);
    // It is to become the local manifest, and one without addresses would be the last ever fetched.
    if (!remote || remote->packageUrl.empty() || remote->remoteManifestUrl.empty()) {
        return report(Code::ManifestParseFailed);
    }

    const auto attempt = m_attempt;
    attempt->manifestText = response.body;
    attempt->remote = std::move(*remote);
    for (const auto& [name, asset] : attempt->remote.assets) {
        if (m_downloads->isAtHand(name, asset)) continue;
        attempt->waiting.push_back(name);
        attempt->bytesInAll += asset.size;
    }
    if (attempt->waiting.empty()) return report(commit() ? Code::AlreadyUpToDate : Code::UpdateFailed);

    report(Code::NewVersionFound);
    if (attempt == m_attempt) report(Code::Progress);
    if (attempt == m_attempt) downloadMore();
}

void AssetUpdater::downloadMore() {
    Attempt& attempt = *m_attempt;
    for (; attempt.underWay < DOWNLOADS_AT_ONCE && !attempt.waiting.empty(); attempt.waiting.pop_front()) {
        const std::string& name = attempt.waiting.front();
        ++attempt.underWay;
        fetch(attempt.remote.packageUrl + escapedPath(name),
              [this, name](const HttpResponse& response) { onAsset(name, response); },
              {.maxBytes = std::min<size_t>(attempt.remote.assets.at(name).size, Downloads::MOST_BYTES)});
    }
    if (attempt.underWay == 0) report(attempt.failed.empty() && commit() ? Code::UpdateFinished : Code::UpdateFailed);
}

void AssetUpdater::onAsset(const std::string& name, const HttpResponse& response) {
    using Result = Downloads::Result;
    const auto attempt = m_attempt;
    const Manifest::Asset& asset = attempt->remote.assets.at(name);
    const Result result = response.ok() ? m_downloads->add(name, asset, response.body) : Result::Failed;

    std::vector<Code> events;
    if (result == Result::Stored) {
        attempt->bytesDone += asset.size;
        events = {Code::AssetUpdated, Code::Progress};
    } else {
        attempt->failed.push_back(name);
        if (result == Result::BadArchive) events.push_back(Code::DecompressionFailed);
        events.push_back(Code::AssetFailed);
    }
    // The listener may start another attempt at any of them.
    for (const Code code : events) {
        if (attempt == m_attempt) report(code, name);
    }
    --attempt->underWay;
    if (attempt == m_attempt) downloadMore();
}

void AssetUpdater::keepOnly(const Manifest& manifest) {
    m_downloads->keepOnly(manifest);
    if (m_downloads->takeChanged()) forgetLoadedAssets();
}

bool AssetUpdater::commit() {
    keepOnly(m_attempt->remote);
    return writeFile(m_localManifest, m_attempt->manifestText);
}

void AssetUpdater::report(Code code, const std::string& assetId) {
    const float percent = m_attempt->bytesInAll == 0 ? 100.0 : 100.0 * m_attempt->bytesDone / m_attempt->bytesInAll;
    if (const Listener listener = m_listener) listener({code, assetId, percent});
}

}  // namespace engine
