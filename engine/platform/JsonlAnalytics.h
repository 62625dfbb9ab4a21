#pragma once

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DesignEventService.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Both analytics services on the desktop: one JSON object per line in <dataDir>/analytics.jsonl,
// {"time", "service": "event" or "design", "name", "param", "value"}, written out at once.
// It also keeps what this run sent, for the state dump.
class JsonlAnalytics : public AnalyticsService, public DesignEventService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonlAnalytics(const std::filesystem::path& dataDir);
    ~JsonlAnalytics() override;
    JsonlAnalytics(const JsonlAnalytics&) = delete;
    JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

    const std::filesystem::path& File() const { return file_; }
    // Every event sent since construction, in order, as the file's lines without their time
    // (so that two runs with the same input compare equal). Dropped design events are absent.
    nlohmann::json Sent() const;

    void Send(const AnalyticsEvent& event) override;
    void Initialize() override;
    // Dropped, with one warning, until Initialize() has been called: as the real service does.
    void Send(const DesignEvent& event) override;

private:
    void Write(nlohmann::json& line);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::vector<std::string> sent_;
    std::FILE* out_ = nullptr;
    bool designInitialized_ = false;
    bool warnedUninitialized_ = false;
};

}  // namespace engine
