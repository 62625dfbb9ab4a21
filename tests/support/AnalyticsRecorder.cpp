/*
 * Appends events and counts initializations under one mutex, and hands back copies of the lists,
 * so a test can read them while another thread is still sending.
 */
#include "tests/support/AnalyticsRecorder.h"

namespace engine::test {

void AnalyticsRecorder::Send(const AnalyticsEvent& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

void AnalyticsRecorder::Initialize() {
    std::lock_guard lock(mutex_);
    ++initializeCount_;
}

void AnalyticsRecorder::Send(const DesignEvent& event) {
    std::lock_guard lock(mutex_);
    designEvents_.push_back(event);
}

std::vector<AnalyticsEvent> AnalyticsRecorder::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<DesignEvent> AnalyticsRecorder::DesignEvents() const {
    std::lock_guard lock(mutex_);
    return designEvents_;
}

int AnalyticsRecorder::InitializeCount() const {
    std::lock_guard lock(mutex_);
    return initializeCount_;
}

// One lock spans the three resets, so no event or initialization can land between them.
void AnalyticsRecorder::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    designEvents_.clear();
    initializeCount_ = 0;
}

}  // namespace engine::test
