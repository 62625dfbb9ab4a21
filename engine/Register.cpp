#include "engine/Register.h"

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/ui/Register.h"
#include "engine/view/Register.h"

#include <mutex>

namespace engine {

// The registry refuses a name twice, and the host, the benches and every test fixture all ask
// for the engine's types: the first caller registers them.
void RegisterEngineTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterPhysicsTypes();
        RegisterAnimTypes();
        RegisterAudioTypes();
        RegisterUiTypes();
        RegisterInputTypes();
        RegisterViewTypes();
    });
}

}  // namespace engine
