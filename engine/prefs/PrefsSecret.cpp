#include "engine/prefs/PrefsSecret.h"

#include "engine/core/Log.h"
#include "engine/prefs/Sha256.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace engine {
namespace {

std::optional<std::string> FromConfig(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    nlohmann::json config = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (config.is_discarded() || !config.is_object()) {
        Log::Warning("prefs: {} is not a JSON object; ignoring it", file.string());
        return std::nullopt;
    }
    auto found = config.find("obscuredKey");
    if (found == config.end() || !found->is_string() || found->get<std::string>().empty()) {
        Log::Warning("prefs: {} has no \"obscuredKey\" string; ignoring it", file.string());
        return std::nullopt;
    }
    return found->get<std::string>();
}

}  // namespace

std::string PrefsSecret::Resolve(const std::filesystem::path& contentDir,
                                 const std::filesystem::path& dataDir) {
    if (const char* fromEnvironment = std::getenv(kEnvironmentVariable);
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    std::filesystem::path configFile = contentDir / kConfigFile;
    if (std::optional<std::string> fromConfig = FromConfig(configFile)) {
        return *fromConfig;
    }
    Log::Warning("prefs: no obscured key in ${} or {}; using one derived from the data folder {}",
                 kEnvironmentVariable, configFile.string(), dataDir.string());
    return DerivedFromFolder(dataDir);
}

std::string PrefsSecret::DerivedFromFolder(const std::filesystem::path& dataDir) {
    // Absolute and normalised, so "./data" and "/home/me/data" give one key.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(dataDir, error);
    if (error) {
        absolute = dataDir;
    }
    std::filesystem::path normal = absolute.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path();  // "/data/" and "/data" are one folder
    }
    std::string text = "glubbara prefs folder key: " + normal.string();
    return Sha256::ToHex(Sha256::Hash(text));
}

}  // namespace engine
