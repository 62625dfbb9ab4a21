#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class PanelTutoScript;

// The comic strip of the very first play: eight pages on their timers, then panel 8, the music
// and the tutorial's prompts. A tap shows the skip button for a while.
class BDScript : public engine::Component {
public:
    static constexpr int kPages = 8;

    // Scene values: pages 0 to 7, and panel 8 shown when the comic ends.
    std::vector<engine::Ref<engine::GameObject>> plans;
    engine::Ref<engine::GameObject> skipButton;
    // How long page i stays, in seconds of game time.
    std::vector<float> betweenT;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<PanelTutoScript> panelTuto;
    int pos = 0;
    // The comic runs: the pause screen does not open when the app goes to the background.
    inline static bool isPlaying = false;

    void Start() override;
    void OnDestroy() override;

    // A tap on the comic.
    void ShowButtonSkip();
    void HideButtonSkip();
    void Skip();

private:
    engine::Routine Pages();
    void ShowOnly(int panel);
    void End();

    engine::RoutineId pages_ = 0;
};

}  // namespace game
