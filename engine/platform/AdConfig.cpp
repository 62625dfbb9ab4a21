/*
 * Builds the ad settings from a JSON file, checking types and ranges on the way. Load hands the
 * three sections of the root object to ReadAccount or ReadNetwork, which fetch their fields
 * through Text and Number. A field of the wrong type or range ends the whole load with a
 * ContentError naming the file and key, while an absent one keeps its default. Current keeps one
 * result per content folder and turns a ContentError into a logged warning and a default config.
 */
#include "engine/platform/AdConfig.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

namespace engine {
namespace {

// An absent key gives an empty string, but a key that is present with null or a number throws, so
// empty means unset or written as "".
std::string Text(const nlohmann::json& object, const char* key, const std::string& file) {
    if (!object.contains(key)) {
        return {};
    }
    if (!object[key].is_string()) {
        throw ContentError(file, "", key, "must be a string");
    }
    return object[key].get<std::string>();
}

// Both bounds are allowed: with 0 to 1, a value of 1 passes and 1.5 throws. The fallback is
// returned unchecked when the key is absent.
double Number(const nlohmann::json& object, const char* key, double fallback, double min,
              double max, const std::string& file) {
    if (!object.contains(key)) {
        return fallback;
    }
    const nlohmann::json& value = object[key];
    if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
        throw ContentError(
            file, "", key,
            "must be a number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return value.get<double>();
}

// Anything but an object gives an account of empty strings without an error; Load relies on this
// by passing null for an absent section.
AdAccount ReadAccount(const nlohmann::json& object, const std::string& file) {
    AdAccount account;
    if (!object.is_object()) {
        return account;
    }
    account.sdkKey = Text(object, "sdkKey", file);
    account.userId = Text(object, "userId", file);
    account.interstitialUnit = Text(object, "interstitial", file);
    account.rewardedUnit = Text(object, "rewarded", file);
    account.bannerUnit = Text(object, "banner", file);
    return account;
}

LocalNetworkConfig ReadNetwork(const nlohmann::json& object, const std::string& file) {
    LocalNetworkConfig network;
    if (!object.is_object()) {
        return network;
    }
    // The upper bound for the times and also for the revenue.
    constexpr double kLong = 3600.0;
    // The upper bound is the largest 32-bit unsigned value, so the cast cannot overflow; a
    // fraction is cut off, 7.9 becoming 7.
    network.seed =
        static_cast<unsigned>(Number(object, "seed", network.seed, 0, 4294967295.0, file));
    network.initLatency = Number(object, "initLatency", network.initLatency, 0, kLong, file);
    network.loadLatency = Number(object, "loadLatency", network.loadLatency, 0, kLong, file);
    network.fillRate = Number(object, "fillRate", network.fillRate, 0, 1, file);
    network.failureRate = Number(object, "failureRate", network.failureRate, 0, 1, file);
    network.displayFailureRate =
        Number(object, "displayFailureRate", network.displayFailureRate, 0, 1, file);
    network.interstitialCloseAfter =
        Number(object, "interstitialCloseAfter", network.interstitialCloseAfter, 0, kLong, file);
    network.rewardedLength =
        Number(object, "rewardedLength", network.rewardedLength, 0, kLong, file);
    network.rewardedCloseAfter =
        Number(object, "rewardedCloseAfter", network.rewardedCloseAfter, 0, kLong, file);
    network.revenue = Number(object, "revenue", network.revenue, 0, kLong, file);
    if (object.contains("creatives")) {
        if (!object["creatives"].is_array()) {
            throw ContentError(file, "", "creatives", "must be an array");
        }
        for (const nlohmann::json& entry : object["creatives"]) {
            if (!entry.is_object()) {
                throw ContentError(file, "", "creatives", "each creative must be an object");
            }
            HouseCreative creative{Text(entry, "sprite", file), Text(entry, "title", file),
                                   Text(entry, "line", file)};
            // Text returns an empty string for an absent sprite too, so this one test covers both
            // cases. Title and line may stay empty.
            if (creative.sprite.empty()) {
                throw ContentError(file, "", "creatives", "a creative needs its sprite");
            }
            network.creatives.push_back(std::move(creative));
        }
    }
    return network;
}

}  // namespace

AdConfig AdConfig::Load(const std::string& contentDir) {
    const std::string file = (std::filesystem::path(contentDir) / kFile).string();
    AdConfig config;
    // With an error code, exists reports a failed lookup as false instead of throwing, so an
    // unreadable path counts as a missing file.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return config;
    }
    const nlohmann::json root = JsonFile::Read(file);
    if (!root.is_object()) {
        throw ContentError(file, "", "", "must be a JSON object");
    }
    config.manager = ReadAccount(root.value("manager", nlohmann::json()), file);
    config.mediation = ReadAccount(root.value("mediation", nlohmann::json()), file);
    config.network = ReadNetwork(root.value("localNetwork", nlohmann::json()), file);
    return config;
}

// References handed out stay valid when another folder is added, because a std::map does not move
// its entries and nothing here erases them.
const AdConfig& AdConfig::Current() {
    // Keyed by folder: tests and hosts may point the content elsewhere.
    static std::map<std::string, AdConfig> loaded;
    const std::string dir = Application::contentPath();
    auto it = loaded.find(dir);
    if (it == loaded.end()) {
        AdConfig config;
        try {
            // When Load throws, the assignment never happens and config keeps its defaults. That
            // result is stored as well, so a bad file is read and logged once per folder.
            config = Load(dir);
        } catch (const ContentError& e) {
            Log::Warning("{}", e.what());
        }
        it = loaded.emplace(dir, std::move(config)).first;
    }
    return it->second;
}

}  // namespace engine
