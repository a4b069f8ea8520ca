/*
 * Fetches URLs with libcurl on the worker's threads and hands each answer to its callback on the
 * main thread. One Transfer, shared by the job and its completion, carries the request out and the
 * response back; the job has finished with it before the completion reads it, so it needs no lock.
 */
#include "engine/io/Http.h"

#include <curl/curl.h>

#include <cstdlib>

#include <memory>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Transfer {
    std::string url;
    HttpLimits limits;
    const std::atomic<bool>& cancelled;
    HttpResponse response;
};

// Returning less than was offered makes curl fail the transfer, so a body over the limit ends as
// an error and is not cut short. With a limit of 100 and 90 bytes held, 10 more are taken and 11
// are refused.
std::size_t receive(char* bytes, std::size_t, std::size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.response.body.size() + count > transfer.limits.maxBytes) return 0;
    transfer.response.body.append(bytes, count);
    return count;
}

// Any value but 0 makes curl abort the transfer.
int shouldStop(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(context)->cancelled;
}

// A redirect may lead from http to https, but not from https down to http.
void perform(Transfer& transfer) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(curl.get(), option, value); };
    set(CURLOPT_URL, transfer.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, transfer.url.starts_with("https:") ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (const char* authorities = std::getenv("SSL_CERT_FILE"); authorities && *authorities)
        set(CURLOPT_CAINFO, authorities);
    if (transfer.url.starts_with("http://127.0.0.1:")) set(CURLOPT_PROXY, "");  // a proxy cannot reach our loopback
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, long{transfer.limits.connectSeconds});
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, long{transfer.limits.stallSeconds});
    set(CURLOPT_WRITEFUNCTION, receive);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, shouldStop);
    set(CURLOPT_XFERINFODATA, &transfer);

    if (const CURLcode result = curl_easy_perform(curl.get()); result != CURLE_OK) {
        // The assignment also resets the status to 0 and drops a body that arrived in part.
        transfer.response = {.error = curl_easy_strerror(result)};
        log("http: %s: %s", transfer.url.substr(0, transfer.url.find('?')), transfer.response.error);
        return;
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);
}

}  // namespace

Http& http() { return forever<Http>(); }

Http::Http() { curl_global_init(CURL_GLOBAL_DEFAULT); }

void Http::get(const std::string& url, Callback callback, HttpLimits limits) {
    const auto transfer = std::make_shared<Transfer>(Transfer{url, limits, m_cancelled});
    m_worker.run([transfer] { perform(*transfer); },
                 [transfer, callback = std::move(callback)] {
                     if (callback) callback(transfer->response);
                 });
}

void Http::cancelAll() {
    m_cancelled = true;
    // The flag goes up before this wait, which would otherwise last as long as the downloads, and
    // comes down only when no transfer is left to see it.
    m_worker.stop();
    m_cancelled = false;
}

}  // namespace engine
