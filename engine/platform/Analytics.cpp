/*
 * Keeps two process-wide service pointers, one for each kind of analytics event. Each getter
 * substitutes a static object that drops events while its pointer is null.
 */
#include "engine/platform/Analytics.h"

#include <atomic>

namespace engine {
namespace {

class DroppingEvents : public AnalyticsService {
public:
    void Send(const AnalyticsEvent&) override {}
};

class DroppingDesignEvents : public DesignEventService {
public:
    void Initialize() override {}
    void Send(const DesignEvent&) override {}
};

DroppingEvents gDroppingEvents;
DroppingDesignEvents gDroppingDesign;
std::atomic<AnalyticsService*> gEvents{nullptr};
std::atomic<DesignEventService*> gDesign{nullptr};

}  // namespace

AnalyticsService& Analytics::Events() {
    // Loaded once into a local, so the test and the dereference see the same pointer even if
    // SetEvents runs between them.
    AnalyticsService* service = gEvents.load();
    return service ? *service : gDroppingEvents;
}

DesignEventService& Analytics::Design() {
    DesignEventService* service = gDesign.load();
    return service ? *service : gDroppingDesign;
}

void Analytics::SetEvents(AnalyticsService* service) {
    gEvents.store(service);
}

void Analytics::SetDesign(DesignEventService* service) {
    gDesign.store(service);
}

}  // namespace engine
