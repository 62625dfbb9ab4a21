/*
 * Starts the hand-driven clock at the instant and zone given.
 */
#include "engine/platform/ManualDeviceClock.h"

namespace engine {

ManualDeviceClock::ManualDeviceClock(Instant now, std::string_view zoneId)
    : now_(now), zone_(zoneId) {}

}  // namespace engine
