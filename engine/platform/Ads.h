#pragma once

#include "engine/core/Runtime.h"

namespace engine {

class AdService;

// Where game code finds the ad service. Until the host sets one, a service that never starts:
// nothing loads, so nothing is ever ready. The service set here is not owned.
class Ads {
public:
    static AdService& Service();
    // nullptr puts the silent service back.
    static void SetService(AdService* service);
};

// Hands the ad service its time at the start of every frame, so that its notifications land
// on the main thread, between frames' work, on the unscaled clock. Whoever uses ads makes it.
class AdDelivery : public RuntimeSystem {
public:
    explicit AdDelivery(Runtime& runtime);
    void BeginFrame() override;

private:
    Runtime& runtime_;
};

}  // namespace engine
