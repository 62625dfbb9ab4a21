/*
 * Runs one initialisation attempt at a time, ended either inside Init or by a later Complete, and
 * counts the calls it receives.
 */
#include "tests/support/ScriptedSocialService.h"

#include <utility>

namespace engine {

void ScriptedSocialService::Init(Completed completed, Visibility visibility) {
    ++initCalls_;
    visibility_ = std::move(visibility);
    waiting_ = std::move(completed);
    if (completeAtOnce) {
        Complete();
    }
}

void ScriptedSocialService::Complete() {
    if (initWorks) {
        initialized = true;
    }
    // The callback is taken out before it runs, so it can call Init again without its new callback
    // being wiped. It runs after a failed attempt too.
    Completed completed = std::move(waiting_);
    waiting_ = nullptr;
    if (completed) {
        completed();
    }
}

void ScriptedSocialService::ActivateApp() {
    if (!initialized) {
        ++ignoredActivations_;
        return;
    }
    ++activations_;
}

}  // namespace engine
