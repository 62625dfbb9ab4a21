#pragma once

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DesignEventService.h"

#include <mutex>
#include <vector>

namespace engine::test {

// Both analytics services, for tests: keeps every event, in order, to be read back.
class AnalyticsRecorder : public AnalyticsService, public DesignEventService {
public:
    void Send(const AnalyticsEvent& event) override;
    void Initialize() override;
    void Send(const DesignEvent& event) override;

    std::vector<AnalyticsEvent> Events() const;
    std::vector<DesignEvent> DesignEvents() const;
    int InitializeCount() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
    std::vector<DesignEvent> designEvents_;
    int initializeCount_ = 0;
};

}  // namespace engine::test
