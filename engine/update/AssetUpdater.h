#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/Http.h"
#include "engine/update/Downloads.h"

namespace engine {

struct UpdateEvent {
    enum class Code {
        NoLocalManifest = 0,
        ManifestDownloadFailed = 1,
        ManifestParseFailed = 2,
        NewVersionFound = 3,
        AlreadyUpToDate = 4,
        Progress = 5,
        AssetUpdated = 6,
        AssetFailed = 7,
        UpdateFinished = 8,
        UpdateFailed = 9,
        DecompressionFailed = 10,  ///< The asset then counts as failed.
    };

    Code code;
    std::string assetId;
    float percent = 0;
};

/// Brings the assets up to what an update server lists. Main thread only.
///
/// What differs from the packaged assets is downloaded into STORAGE/update/, and all else is cleared out of that
/// folder. The files decide what is needed, not a record of them, so an update that was broken off is finished by the
/// next. The local manifest only supplies the addresses: whoever changes servers has to write a new one.
class AssetUpdater : public Ref {
public:
    using Listener = std::function<void(const UpdateEvent&)>;

    /// For "engineVersion" in a manifest.
    static constexpr const char* VERSION = "1.0";

    /// Both are full paths; the folder's ends in '/'.
    bool init(const std::string& localManifest, const std::string& storageFolder);

    /// Replaces the listener; an empty one hears nothing. It may call the updater or let go of it.
    void setListener(Listener listener) { m_listener = std::move(listener); }

    /// Starts an attempt, in place of any under way. It ends in one of the first three events, AlreadyUpToDate,
    /// UpdateFinished or UpdateFailed.
    void update();
    /// After UpdateFailed: fetches the failed assets again, and ends in UpdateFinished or UpdateFailed.
    void downloadFailedAssets();

private:
    using Code = UpdateEvent::Code;

    void fetch(const std::string& url, Http::Callback callback, HttpLimits limits = {});
    void onVersion(const HttpResponse& response);
    void onManifest(const HttpResponse& response);
    void downloadMore();
    void onAsset(const std::string& name, const HttpResponse& response);
    void keepOnly(const Manifest& manifest);
    bool commit();
    void report(Code code, const std::string& assetId = {});

    /// All that one attempt knows. Answers to an attempt that is gone are dropped.
    struct Attempt {
        std::string manifestUrl;
        std::string manifestText;
        Manifest remote;
        std::deque<std::string> waiting;
        std::vector<std::string> failed;
        int underWay = 0;
        uint64_t bytesDone = 0;
        uint64_t bytesInAll = 0;
    };

    std::string m_localManifest;
    std::optional<Downloads> m_downloads;
    Listener m_listener;
    std::shared_ptr<Attempt> m_attempt;
};

}  // namespace engine
