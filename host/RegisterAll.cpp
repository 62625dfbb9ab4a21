#include "host/RegisterAll.h"

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/ui/Register.h"
#include "engine/view/Register.h"
#include "game/Register.h"
#include "host/sample/SampleTypes.h"

namespace host {

void RegisterAll() {
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    engine::RegisterInputTypes();
    engine::RegisterViewTypes();
    game::RegisterGameTypes();
    sample::RegisterSampleTypes();
}

}  // namespace host
