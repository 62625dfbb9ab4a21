/*
 * Holds the handler's non-template half: the overloads for a null value or a missing default, the
 * disk write and the log lines shared with the templates.
 */
#include "game/progress/SaveHandler.h"

#include "engine/core/Log.h"

namespace game {

void SaveHandler::SaveValue(std::string_view /*key*/, std::nullptr_t, bool instantDiskSave) {
    LogSaveRefused();
    // Even a refused save flushes on request, writing out values set earlier.
    if (instantDiskSave) {
        SaveAll();
    }
}

void SaveHandler::LoadValue(std::string_view /*key*/) {
    LogLoadRefused();
}

void SaveHandler::SaveAll() {
    engine::PlayerPrefs::Save();
}

void SaveHandler::LogSaveRefused() {
    engine::Log::Info(
        "The value you want to save must be one of the following types : bool, int, float, "
        "string.");
}

void SaveHandler::LogLoadRefused() {
    engine::Log::Info(
        "The value you want to load must be one of the following types : bool, int, float, "
        "string.");
}

}  // namespace game
