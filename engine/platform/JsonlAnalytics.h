#pragma once

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DesignEventService.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace engine {

// Both analytics services on the desktop: one JSON object per line in <dataDir>/analytics.jsonl,
// {"time", "service": "event" or "design", "name", "param", "value"}, written out at once.
class JsonlAnalytics : public AnalyticsService, public DesignEventService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonlAnalytics(const std::filesystem::path& dataDir);
    ~JsonlAnalytics() override;
    JsonlAnalytics(const JsonlAnalytics&) = delete;
    JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

    const std::filesystem::path& File() const { return file_; }

    void Send(const AnalyticsEvent& event) override;
    void Initialize() override;
    // Dropped, with one warning, until Initialize() has been called: as the real service does.
    void Send(const DesignEvent& event) override;

private:
    void WriteLine(const std::string& line);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::FILE* out_ = nullptr;
    bool designInitialized_ = false;
    bool warnedUninitialized_ = false;
};

}  // namespace engine
