#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Worker.h"

namespace engine {

struct HttpResponse {
    /// 0 when no whole answer arrived; `error` then says why.
    int status = 0;
    std::string body;
    std::string error;

    bool ok() const { return status == 200; }
};

struct HttpLimits {
    int connectSeconds = 15;
    /// A transfer that stands still for this long is given up.
    int stallSeconds = 30;
    std::size_t maxBytes = 64u << 20;
};

/// Speaks http and https only, verifies certificates, and logs neither queries nor bodies.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    Http();
    /// Returns at once; the callback runs on the main thread.
    void get(const std::string& url, Callback callback, HttpLimits limits = {});
    bool isBusy() const { return m_worker.isBusy(); }
    /// Breaks off every request. Their callbacks never run.
    void cancelAll();

private:
    std::atomic<bool> m_cancelled = false;
    Worker m_worker{4};
};

Http& http();

}  // namespace engine
