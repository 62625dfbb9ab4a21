/*
 * Turns the partner's JSON file into a settings object and keeps one copy for the whole process.
 * The first Current() fills the cache from the content folder, Set() puts a given object in its
 * place, and Reload() empties it so that the next Current() reads the file again. A file that is
 * missing, cannot be read or is no JSON object leaves the defaults standing.
 */
#include "game/services/PartnerSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"

#include <filesystem>
#include <optional>

namespace game {
namespace {

std::optional<PartnerSettings>& Cached() {
    static std::optional<PartnerSettings> cached;
    return cached;
}

// Absent keys and values of another type both read as empty: an offer_id written as a bare number
// counts as not set.
std::string Text(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// The reference points into the cache: Set() changes the object behind it and Reload() destroys
// it, so do not hold it across either.
const PartnerSettings& PartnerSettings::Current() {
    auto& cached = Cached();
    if (!cached) {
        cached = Read(engine::Application::contentPath() + "/config/partner.json");
    }
    return *cached;
}

void PartnerSettings::Set(const PartnerSettings& settings) {
    Cached() = settings;
}

void PartnerSettings::Reload() {
    Cached().reset();
}

PartnerSettings PartnerSettings::Read(const std::string& path) {
    PartnerSettings settings;
    std::error_code error;
    // The error-code overload does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(path, error)) {
        return settings;
    }
    nlohmann::json file;
    try {
        file = engine::JsonFile::Read(path);
    } catch (const std::exception& e) {
        engine::Log::Warning("partner settings: {}; the defaults apply", e.what());
        return settings;
    }
    if (!file.is_object()) {
        engine::Log::Warning("partner settings: {} is not an object; the defaults apply", path);
        return settings;
    }
    const std::string platform = Text(file, "platform");
    if (platform == "iOS") {
        settings.platform = Platform::iOS;
    } else if (platform == "amazon") {
        settings.platform = Platform::amazon;
    } else if (!platform.empty() && platform != "Android") {
        engine::Log::Warning("partner settings: unknown platform \"{}\"; Android applies",
                             platform);
    }
    if (auto report = file.find("installReport"); report != file.end() && report->is_object()) {
        settings.reportAddress = Text(*report, "address");
        settings.offerId = Text(*report, "offer_id");
        settings.affId = Text(*report, "aff_id");
    }
    return settings;
}

}  // namespace game
