#pragma once

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DesignEventService.h"

namespace engine {

// Where game code finds the two analytics services. Until the host sets them, both quietly drop
// every event. The services set here are not owned and must outlive their use.
class Analytics {
public:
    static AnalyticsService& Events();
    static DesignEventService& Design();

    // nullptr puts the dropping service back.
    static void SetEvents(AnalyticsService* service);
    static void SetDesign(DesignEventService* service);
};

}  // namespace engine
