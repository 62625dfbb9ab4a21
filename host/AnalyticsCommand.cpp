/*
 * Reads the analytics log, one JSON event a line, and prints its last events as aligned text. The
 * whole file is streamed through a short queue, so only the wanted lines stay in memory, and just
 * those are parsed and looked up in the catalogue.
 */
#include "host/AnalyticsCommand.h"

#include "engine/core/Application.h"
#include "engine/platform/JsonlAnalytics.h"
#include "game/services/AnalyticsCatalogue.h"

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace host {
namespace {

// Strings come out without their JSON quotes; anything else prints as JSON, so the number 3 gives
// 3.
std::string ValueText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string Describe(const std::string& line) {
    // With exceptions off, a broken line parses to a discarded value, which is no object and so is
    // shown as unreadable instead of ending the listing.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("name") || !event["name"].is_string()) {
        return "(unreadable) " + line;
    }
    const std::string service = event.value("service", "");
    const std::string name = event["name"].get<std::string>();
    // The contains() test comes first because [] on a const object requires the key to exist. The
    // result is a temporary whose life the reference extends.
    const nlohmann::json& param = event.contains("param") ? event["param"] : nlohmann::json();
    const nlohmann::json& value = event.contains("value") ? event["value"] : nlohmann::json();
    std::string text = fmt::format("{:<24} {:<6} {}", event.value("time", ""), service, name);
    std::string paramText = param.is_string() ? param.get<std::string>() : std::string();
    std::string valueText = value.is_null() ? std::string() : ValueText(value);
    // Param "level" with value 3 prints " level=3"; without a param the value stands alone.
    if (!paramText.empty()) {
        text += fmt::format(" {}={}", paramText, valueText);
    } else if (!valueText.empty()) {
        text += " " + valueText;
    }
    using Service = game::AnalyticsCatalogue::Service;
    const Service kind = service == "design" ? Service::Design : Service::Event;
    if (!game::AnalyticsCatalogue::Find(kind, name, paramText, valueText)) {
        text += "  [not in the catalogue]";
    }
    return text;
}

}  // namespace

int RunAnalyticsTail(const HostOptions& options, int lines, std::ostream& out, std::ostream& err) {
    const std::string dataDir =
        options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
    const std::filesystem::path file =
        std::filesystem::path(dataDir) / engine::JsonlAnalytics::kFileName;
    std::ifstream in(file);
    if (!in) {
        fmt::print(err, "no analytics log at {}\n", file.string());
        return 1;
    }
    std::deque<std::string> last;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        // Blank lines were skipped above and do not count. With lines = 3 and five events, the
        // fourth push drops the first and the fifth drops the second, leaving 3, 4 and 5 in file
        // order.
        last.push_back(std::move(line));
        if (static_cast<int>(last.size()) > lines) {
            last.pop_front();
        }
    }
    for (const std::string& kept : last) {
        fmt::print(out, "{}\n", Describe(kept));
    }
    return 0;
}

}  // namespace host
