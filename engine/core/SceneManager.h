#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// A scene load in progress: progress runs from 0 to 1 over several frames, then it is done.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
};

// Loads scenes by name or build index. A load takes effect at the end of the frame: every
// object not kept by DontDestroyOnLoad is destroyed, the new scene is built and woken, and the
// scene-loaded event carries its name. A scene with a content error is not loaded (logged).
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static const std::string& GetActiveSceneName();
    static int GetActiveSceneBuildIndex();
    static Event<const std::string&>& sceneLoaded();

    // The build list (content/build.json), read on first use.
    const std::vector<std::string>& buildList();
    void SetBuildList(std::vector<std::string> scenes);
    int BuildIndexOf(std::string_view name);

    // Loads now, outside the frame (the host's boot, tests). Throws ContentError.
    void LoadNow(const std::string& name);
    // Runs the pending load, if any; called by the Runtime at the end of the frame.
    void ApplyPendingLoad();

    const std::string& activeScene() const { return active_; }
    Event<const std::string&>& loaded() { return loaded_; }

private:
    void Request(std::string name, std::shared_ptr<AsyncOperation> operation);
    std::optional<std::string> NameOf(int buildIndex);

    static constexpr int kAsyncFrames = 4;

    Runtime& runtime_;
    std::string active_;
    std::optional<std::string> pending_;
    std::shared_ptr<AsyncOperation> pendingOperation_;
    int asyncFramesLeft_ = 0;
    std::optional<std::vector<std::string>> buildList_;
    Event<const std::string&> loaded_;
};

}  // namespace engine
