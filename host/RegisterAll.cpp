#include "host/RegisterAll.h"

#include "engine/Register.h"
#include "game/Register.h"
#include "host/sample/SampleTypes.h"

#include <mutex>

namespace host {

void RegisterAll() {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    // Every host made in a process (the tests make many) asks again; the sample's own types
    // go in once, like the others.
    static std::once_flag once;
    std::call_once(once, sample::RegisterSampleTypes);
}

}  // namespace host
