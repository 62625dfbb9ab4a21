#include "engine/platform/CurlWebClient.h"

#include <curl/curl.h>

#include <cmath>

namespace engine {
namespace {

// Answers larger than this are cut off: the game only ever reads short texts.
constexpr size_t kMaxAnswerBytes = 1 << 20;

struct Download {
    std::string text;
    const std::atomic<bool>* stopping = nullptr;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Download*>(user);
    const size_t bytes = size * count;
    if (transfer.text.size() + bytes > kMaxAnswerBytes) {
        return 0;  // ends the transfer with a write error
    }
    transfer.text.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts: the client is going away.
    return static_cast<Download*>(user)->stopping->load() ? 1 : 0;
}

}  // namespace

CurlWebClient::CurlWebClient() {
    // Not thread-safe, so done once here, on the thread that builds the client.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

CurlWebClient::~CurlWebClient() {
    stopping_ = true;
    std::lock_guard lock(mutex_);
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<WebRequest>(url);
    // At least a millisecond: curl reads 0 as "no time-out at all".
    const long millis =
        std::isfinite(timeoutSeconds) && timeoutSeconds > 0.001
            ? static_cast<long>(std::llround(std::fmin(timeoutSeconds, 3600.0) * 1000.0))
            : 1L;
    std::lock_guard lock(mutex_);
    threads_.emplace_back([this, request, millis] { Transfer(request, millis); });
    return request;
}

void CurlWebClient::Transfer(const std::shared_ptr<WebRequest>& request, long timeoutMillis) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        request->Finish({false, 0, {}, "curl could not start a transfer"});
        return;
    }
    Download transfer;
    transfer.stopping = &stopping_;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMillis);
    // Signals would reach the game's threads; the time-out works without them.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "glubbara");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(curl);
    WebResponse response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.error = error[0] ? error : curl_easy_strerror(code);
    } else if (response.status >= 400) {
        response.error = "HTTP " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    response.text = std::move(transfer.text);
    curl_easy_cleanup(curl);
    request->Finish(std::move(response));
}

}  // namespace engine
