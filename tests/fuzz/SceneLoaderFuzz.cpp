// Loads the input as a scene file and as a prefab. The content folder holds the real prefabs,
// clips, models and sounds beside it, so that prefab instances and asset fields resolve.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "host/RegisterAll.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr const char* kPrefab = "Fuzzed";

struct Setup {
    fuzz::FuzzFolder folder;
    engine::Runtime runtime;

    Setup() {
        engine::Log::SetQuiet(true);
        folder.LinkEntries(GLUBBARA_CONTENT_DIR, "content", {"prefabs"});
        folder.LinkEntries(GLUBBARA_CONTENT_DIR "/prefabs", "content/prefabs");
        engine::Application::SetContentPath((folder.Path() / "content").string());
        host::RegisterAll();
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& setup = TheSetup();
    engine::SceneLoader loader(engine::Application::contentPath());
    // One file read both ways: the loader caches files by path, and both loads share it.
    const std::string path = loader.PrefabPath(kPrefab);
    setup.folder.Write(std::string("content/prefabs/") + kPrefab + ".json",
                       std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        loader.LoadSceneFile(path);
    } catch (const engine::ContentError&) {
    }
    try {
        loader.LoadPrefab(kPrefab);
    } catch (const engine::ContentError&) {
    }
    engine::JsonFile::Forget(path);
    return 0;
}
