#include "engine/platform/Clocks.h"

#include "engine/platform/SystemDeviceClock.h"
#include "engine/platform/SystemTrustedClock.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<const DeviceClock*> gDevice{nullptr};
std::atomic<const TrustedClock*> gTrusted{nullptr};

const SystemDeviceClock& SystemDevice() {
    static const SystemDeviceClock clock;
    return clock;
}

const SystemTrustedClock& SystemTrusted() {
    // Sampled from the system's clock even when another device clock is set: a host or test that
    // wants trusted time on its own clock sets a trusted clock too.
    static const SystemTrustedClock clock(SystemDevice());
    return clock;
}

}  // namespace

const DeviceClock& Clocks::Device() {
    const DeviceClock* clock = gDevice.load();
    return clock ? *clock : SystemDevice();
}

const TrustedClock& Clocks::Trusted() {
    const TrustedClock* clock = gTrusted.load();
    return clock ? *clock : SystemTrusted();
}

void Clocks::SetDevice(const DeviceClock* clock) {
    gDevice.store(clock);
}

void Clocks::SetTrusted(const TrustedClock* clock) {
    gTrusted.store(clock);
}

}  // namespace engine
