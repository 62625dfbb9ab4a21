#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

// The sound-effect player of the results and reward screens: short clips by index, heard where
// the main camera is, and looping sources by index. Lives on "SoundsManager" in its scene.
class SoundsScript : public engine::Component {
public:
    // Clip names by index; an empty entry is an index this scene has no sound for.
    std::vector<std::string> hitSound;
    std::vector<engine::Ref<engine::AudioSource>> longSound;

    // The live sound player, looked up by name on first use after each scene load.
    inline static engine::Ref<SoundsScript> instance;
    static SoundsScript* GetInstance();

    void Start() override;

    void PlaySound(int pos, float volume);
    void PLayButton(int pos);
    void PlayLong(int pos);
    void StopLong(int pos);
    void StopAllLong();

private:
    static bool EffectsOn();

    engine::Ref<engine::GameObject> camera_;
};

}  // namespace game
