/*
 * Holds at most one scene request and carries it out later, when ApplyPendingLoad is called. The
 * static load calls reach the current Runtime's manager and go through Request, which fills the
 * pending slot. ApplyPendingLoad counts down the async frames, then hands the name to LoadNow,
 * which builds the new scene, clears the old objects and adopts the new ones. Build indices are
 * positions in a list that is read once and kept.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/BuildList.h"
#include "engine/data/ContentError.h"
#include "engine/data/SceneLoader.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {}

void SceneManager::LoadScene(std::string_view name) {
    Runtime::Current().scenes().Request(std::string(name), nullptr);
}

void SceneManager::LoadScene(int buildIndex) {
    SceneManager& self = Runtime::Current().scenes();
    if (auto name = self.NameOf(buildIndex)) {
        self.Request(*name, nullptr);
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    Runtime::Current().scenes().Request(std::string(name), operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneManager& self = Runtime::Current().scenes();
    auto operation = std::make_shared<AsyncOperation>();
    if (auto name = self.NameOf(buildIndex)) {
        self.Request(*name, operation);
    } else {
        // A bad index starts no load, so the operation is finished here; a caller polling isDone()
        // would otherwise wait forever.
        operation->done_ = true;
    }
    return operation;
}

const std::string& SceneManager::GetActiveSceneName() {
    return Runtime::Current().scenes().active_;
}

int SceneManager::GetActiveSceneBuildIndex() {
    SceneManager& self = Runtime::Current().scenes();
    return self.BuildIndexOf(self.active_);
}

Event<const std::string&>& SceneManager::sceneLoaded() {
    return Runtime::Current().scenes().loaded_;
}

// Reads the list on the first call and caches it. A failed read is cached as an empty list, so the
// error is logged once and lookups find nothing until SetBuildList supplies a list.
const std::vector<std::string>& SceneManager::buildList() {
    if (!buildList_) {
        try {
            buildList_ = BuildList::Read(Application::contentPath());
        } catch (const ContentError& e) {
            Log::Error("{}", e.what());
            buildList_ = std::vector<std::string>{};
        }
    }
    return *buildList_;
}

void SceneManager::SetBuildList(std::vector<std::string> scenes) {
    buildList_ = std::move(scenes);
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = buildList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<std::string> SceneManager::NameOf(int buildIndex) {
    const auto& list = buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("no scene at build index {}", buildIndex);
        return std::nullopt;
    }
    return list[buildIndex];
}

void SceneManager::Request(std::string name, std::shared_ptr<AsyncOperation> operation) {
    if (pendingOperation_ && pendingOperation_ != operation) {
        // A newer request replaces the pending one; its operation simply finishes.
        pendingOperation_->progress_ = 1.0f;
        pendingOperation_->done_ = true;
    }
    pending_ = std::move(name);
    pendingOperation_ = std::move(operation);
    // A plain load has no operation and gets 0, so the next ApplyPendingLoad carries it out.
    asyncFramesLeft_ = pendingOperation_ ? kAsyncFrames : 0;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) {
        return;
    }
    if (asyncFramesLeft_ > 0) {
        --asyncFramesLeft_;
        // With 4 frames, successive calls report 0.225, 0.45, 0.675 and 0.9; the fifth does the
        // load. Request sets a countdown only together with an operation, so the pointer is valid
        // here.
        pendingOperation_->progress_ =
            0.9f * static_cast<float>(kAsyncFrames - asyncFramesLeft_) / kAsyncFrames;
        return;
    }
    std::string name = std::move(*pending_);
    // The slot is emptied before loading, so a sceneLoaded listener that requests another scene
    // fills it afresh and that request survives this call.
    pending_.reset();
    std::shared_ptr<AsyncOperation> operation = std::move(pendingOperation_);
    try {
        LoadNow(name);
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
    }
    // Reached after a failed load too: done means the attempt is over, not that the scene changed.
    if (operation) {
        operation->progress_ = 1.0f;
        operation->done_ = true;
    }
}

void SceneManager::LoadNow(const std::string& name) {
    // Build the whole scene first: a broken scene leaves the current one untouched.
    SceneLoader loader(Application::contentPath());
    std::vector<std::unique_ptr<GameObject>> staged = loader.LoadScene(name);
    runtime_.UnloadSceneObjects();
    // The new scene's fixed steps start afresh, so that they fall on the same frames whatever
    // ran before: a level played after the menu moves as it does on its own.
    runtime_.clock().fixedAccumulator = 0.0;
    // Set before Adopt, so that Awake and OnEnable code already sees the new scene's name.
    active_ = name;
    runtime_.Adopt(std::move(staged));
    loaded_.Raise(active_);
}

}  // namespace engine
