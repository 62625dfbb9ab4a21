#include "engine/platform/GamesAnswers.h"

#include <algorithm>

namespace engine {

void GamesAnswers::BeginFrame() {
    if (pending_.empty()) {
        return;
    }
    // An answer may ask again; what it asks waits for a later frame, so the due ones are taken
    // out before any of them runs.
    std::vector<std::function<void()>> due;
    for (Entry& entry : pending_) {
        if (--entry.framesLeft <= 0) {
            due.push_back(std::move(entry.answer));
        }
    }
    std::erase_if(pending_, [](const Entry& entry) { return entry.framesLeft <= 0; });
    for (auto& answer : due) {
        answer();
    }
}

void GamesAnswers::Post(std::function<void()> answer, int frames) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime || !answer) {
        return;
    }
    // A pump made during a frame joins at the next one, which is when the answer is due anyway.
    runtime->GetOrCreateSystem<GamesAnswers>().pending_.push_back(
        {std::max(frames, 1), std::move(answer)});
}

size_t GamesAnswers::Pending() {
    Runtime* runtime = Runtime::CurrentOrNull();
    const GamesAnswers* answers = runtime ? runtime->FindSystem<GamesAnswers>() : nullptr;
    return answers ? answers->pending_.size() : 0;
}

}  // namespace engine
