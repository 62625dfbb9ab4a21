#pragma once

#include "host/GameHost.h"
#include "tests/host/KeptAnalytics.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace host::test {

// One line of content/input/routes.json.
struct Route {
    std::string scene;
    std::string input;  // file name in content/input
    uint64_t seed = 1;
    bool finish = false;
    std::vector<int> missions;
};

inline std::ostream& operator<<(std::ostream& out, const Route& r) {
    return out << r.scene << " by " << r.input;
}

inline std::vector<Route> LoadRoutes(const std::string& path) {
    std::ifstream in(path);
    std::vector<Route> routes;
    if (!in) {
        return routes;
    }
    const nlohmann::json table = nlohmann::json::parse(in);
    for (const auto& r : table.at("routes")) {
        routes.push_back(Route{r.at("scene"), r.at("input"), r.value("seed", uint64_t{1}),
                               r.value("finish", false), r.value("missions", std::vector<int>{})});
    }
    return routes;
}

// What a run of a route left: read from the state dump after its last input and a margin.
struct RouteRun {
    int exit = 0;
    std::string summary;
    bool finished = false;
    float endTime = 0.0f;
    int level = 0;
    std::vector<int> medals;         // wood, iron, gold of the level
    std::vector<int> met;            // per mission slot, 1 when met
    std::vector<std::string> kinds;  // per mission slot
};

// Frames a script plays: its last event, then long enough for the finish button's delay and the
// missions judged at the end.
inline int FramesOf(const std::string& inputPath) {
    std::ifstream in(inputPath);
    const nlohmann::json script = nlohmann::json::parse(in);
    int last = 0;
    for (const auto& e : script.at("events")) {
        last = std::max(last, e.at("frame").get<int>());
    }
    return last + 90;
}

inline const nlohmann::json* FieldsOf(const nlohmann::json& state, const std::string& type) {
    for (const auto& o : state.at("objects")) {
        const auto components = o.find("components");
        if (components == o.end() || !components->is_array()) {
            continue;
        }
        for (const auto& c : *components) {
            const auto fields = c.find("fields");
            if (c.value("type", "") == type && fields != c.end() && fields->is_object()) {
                return &*fields;
            }
        }
    }
    return nullptr;
}

// Plays `route` headless from a fresh data folder with the script at `inputPath`.
inline RouteRun PlayRoute(const Route& route, const std::string& contentDir,
                          const std::string& inputPath) {
    namespace fs = std::filesystem;
    const fs::path data =
        fs::temp_directory_path() / fmt::format("glubbara-route-{}-{}-{}", ::getpid(), route.scene,
                                                fs::path(inputPath).stem().string());
    fs::remove_all(data);
    HostOptions options;
    options.contentDir = contentDir;
    options.dataDir = data.string();
    options.scene = route.scene;
    options.seed = route.seed;
    options.dt = 1.0 / 60.0;
    options.inputFile = inputPath;
    options.frames = FramesOf(inputPath);
    options.stateOut = (data / "state.json").string();

    RouteRun run;
    std::ostringstream out;
    run.exit = RunHeadless(options, out);
    run.summary = out.str();
    KeepAnalyticsLog(data, "route." + route.scene + "." + fs::path(inputPath).stem().string());
    std::ifstream in(options.stateOut);
    if (run.exit != 0 || !in) {
        fs::remove_all(data);
        return run;
    }
    const nlohmann::json state = nlohmann::json::parse(in);
    fs::remove_all(data);
    if (const auto* level = FieldsOf(state, "LevelDataScript")) {
        run.finished = level->value("levelFinish", false);
        run.endTime = level->value("endTime", 0.0f);
    }
    run.level = state.at("globals").value("LevelDataScript.idlevel", 0);
    const std::string table = fmt::format("level_{}", run.level);
    if (const auto* medals = FieldsOf(state, "MedalReferenceScript")) {
        run.medals = medals->value(table, std::vector<int>{});
    }
    if (const auto* missions = FieldsOf(state, "MissionsLevelScript")) {
        run.met = missions->value("missionsValided", std::vector<int>{});
    }
    if (const auto* table_ = FieldsOf(state, "MissionsDataScript")) {
        // The table's kinds, in the order of their numbers.
        static const char* const kKinds[] = {"gold", "secret", "monster", "noMonster", "jump",
                                             "box",  "plane",  "tnt",     "nitro"};
        for (const auto& kind : table_->value(table, nlohmann::json::array())) {
            const int k = kind.is_number_integer() ? kind.get<int>() : -1;
            run.kinds.push_back(k >= 0 && k < static_cast<int>(std::size(kKinds)) ? kKinds[k]
                                                                                  : kind.dump());
        }
    }
    return run;
}

// What is wrong with a run of `route`, one line each; empty when it did what its line says.
inline std::vector<std::string> Faults(const Route& route, const RouteRun& run) {
    std::vector<std::string> faults;
    const std::string who = fmt::format("{} by {} (seed {})", route.scene, route.input, route.seed);
    if (run.exit != 0) {
        faults.push_back(fmt::format("{}: the headless run failed: {}", who, run.summary));
        return faults;
    }
    if (route.finish && !run.finished) {
        faults.push_back(fmt::format("{}: the level is not finished", who));
    }
    for (int slot : route.missions) {
        const bool known = slot >= 0 && slot < static_cast<int>(run.met.size());
        if (!known || run.met[slot] != 1) {
            const std::string kind =
                slot >= 0 && slot < static_cast<int>(run.kinds.size()) ? run.kinds[slot] : "?";
            faults.push_back(fmt::format("{}: mission {} ({}) is not met", who, slot, kind));
        }
    }
    // A level's main route sets its medal times: gold at least 10 % above the route's time.
    if (route.finish && run.finished && route.scene.rfind("level_", 0) == 0 &&
        route.input == route.scene + ".json") {
        if (run.medals.size() != 3) {
            faults.push_back(fmt::format("{}: the level has no medal times", who));
        } else if (run.medals[2] < run.endTime * 1.1f) {
            faults.push_back(
                fmt::format("{}: finished in {:.2f} s, the gold time {} s is below that plus 10 %",
                            who, run.endTime, run.medals[2]));
        }
    }
    return faults;
}

}  // namespace host::test
