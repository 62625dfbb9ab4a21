#include "host/RegisterAll.h"

#include "engine/audio/Register.h"
#include "engine/input/Register.h"
#include "engine/ui/Register.h"
#include "game/Register.h"
#include "host/sample/SampleTypes.h"

namespace host {

void RegisterAll() {
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    engine::RegisterInputTypes();
    game::RegisterGameTypes();
    sample::RegisterSampleTypes();
}

}  // namespace host
