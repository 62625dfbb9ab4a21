/*
 * Plays sound effects by index: single clips from hitSound, and sources from longSound that can be
 * started and stopped. Both ways of playing check the index and the saved effects switch first.
 * Start looks up the camera that places the clips, and GetInstance finds the player by its
 * object's name and keeps the link for later calls.
 */
#include "game/menu/SoundsScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/SavedKeys.h"

namespace game {

SoundsScript* SoundsScript::GetInstance() {
    // The search runs only while the link is empty. If the object is not there the result is null,
    // so callers must check it.
    if (!instance) {
        if (engine::GameObject* manager = engine::GameObject::Find("SoundsManager")) {
            instance = manager->GetComponent<SoundsScript>();
        }
    }
    return instance.get();
}

void SoundsScript::Start() {
    camera_ = engine::GameObject::FindWithTag("MainCamera");
}

bool SoundsScript::EffectsOn() {
    // Nothing writes the switch today, so it is read where it is used rather than kept.
    return engine::PlayerPrefs::GetInt(SavedKeys::kSoundEffect.name,
                                       SavedKeys::kSoundEffect.defaultValue) != 0;
}

void SoundsScript::PlaySound(int pos, float volume) {
    if (pos < 0 || static_cast<size_t>(pos) >= hitSound.size() || !EffectsOn()) {
        return;
    }
    const std::string& clip = hitSound[static_cast<size_t>(pos)];
    if (clip.empty()) {
        return;
    }
    // At the camera, so every effect is as loud wherever the screen is.
    const glm::vec3 at = camera_ ? camera_->transform().position() : transform().position();
    engine::AudioSystem::PlayClipAtPoint(clip, at, volume);
}

void SoundsScript::PLayButton(int pos) {
    PlaySound(pos, 1.0f);
}

void SoundsScript::PlayLong(int pos) {
    if (pos < 0 || static_cast<size_t>(pos) >= longSound.size() || !EffectsOn()) {
        return;
    }
    engine::AudioSource* source = longSound[static_cast<size_t>(pos)].get();
    // A source that is already playing is left alone, so repeated calls do not start it over.
    if (source && !source->isPlaying()) {
        source->Play();
    }
}

// The effects switch is not consulted here, so a loop that began while it was on can still be
// stopped after it goes off.
void SoundsScript::StopLong(int pos) {
    if (pos < 0 || static_cast<size_t>(pos) >= longSound.size()) {
        return;
    }
    if (engine::AudioSource* source = longSound[static_cast<size_t>(pos)].get()) {
        source->Stop();
    }
}

void SoundsScript::StopAllLong() {
    for (const auto& source : longSound) {
        if (source) {
            source->Stop();
        }
    }
}

}  // namespace game
