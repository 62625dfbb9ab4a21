/*
 * Probes the app's data folder for two differently named files and logs the outcome. CheckFile()
 * reads "zanbokey" through a routine that waits across frames; LoadEncodedFile() opens
 * "zanbokey.txt" at once and reads nothing from it.
 */
#include "game/services/ZanboScript.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/WebRequest.h"

#include <fstream>

namespace game {

void ZanboScript::CheckFile() {
    StartRoutine(ReadKey("file://" + engine::Application::persistentDataPath() + "/zanbokey"));
}

// The address is taken by value: the coroutine keeps its own copy, while the string built in
// CheckFile() is gone after that call.
engine::Routine ZanboScript::ReadKey(std::string url) {
    auto request = engine::WebClient::Current().Get(url, kReadTimeout);
    while (!request->isDone()) {
        co_await engine::NextFrame();
    }
    const engine::WebResponse response = request->response();
    if (response.ok) {
        engine::Log::Info("{}", response.text);
    } else {
        engine::Log::Info("Can't read");
    }
}

void ZanboScript::LoadEncodedFile() {
    const std::string path = engine::Application::persistentDataPath() + "/zanbokey.txt";
    std::ifstream file(path);
    if (file) {
        engine::Log::Info("partner key file can be read: {}", path);
    } else {
        engine::Log::Info("partner key file cannot be read: {}", path);
    }
}

}  // namespace game
