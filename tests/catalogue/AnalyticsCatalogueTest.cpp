/*
 * Checks the analytics catalogue in two ways. Small tables first pin down how patterns match and
 * how a lookup picks its row. The last test then reads the event logs kept from scenario runs,
 * looks up each logged event, and compares the rows it hit with the whole catalogue. It depends on
 * the type registry being filled and on the logs being there, since both decide whether a row
 * counts as sent, unsent or still waiting for its sender.
 */
#include "engine/Register.h"
#include "engine/data/TypeRegistry.h"
#include "game/Register.h"
#include "game/services/AnalyticsCatalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using Catalogue = AnalyticsCatalogue;
using Service = Catalogue::Service;

// The cases fix the pattern language. A # takes a whole number of at least one digit, without a
// leading zero, so 12 fits and 01 does not. A * takes text that is not empty and holds no further
// colon, so "Crabe" fits and "a:b" does not. A | separates complete alternatives, and a name must
// fit one of them from end to end: "MenuScenes" does not fit "MenuScene".
TEST(AnalyticsCatalogueTest, PatternsTakeLevelsSlotsAndCausesAndNothingElse) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"Launch_#", "Launch_12", true},
        {"Launch_#", "Launch_", false},
        {"Launch_#", "Launch_01", false},
        {"Launch_#", "Launch_3x", false},
        {"Die:#:*", "Die:3:Crabe", true},
        {"Die:#:*", "Die:3:", false},
        {"Die:#:*", "Die:3:a:b", false},
        {"Level:#:gold", "Level:16:gold", true},
        {"Level:#:gold", "Level:16:iron", false},
        {"buy_cards_*", "buy_cards_b", true},
        {"Tutorial:*", "Tutorial:krab", true},
        {"MenuScene", "MenuScenes", false},
        {"a|Level:#:iron|b", "Level:2:iron", true},
        {"a|b", "ab", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Catalogue::Matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

TEST(AnalyticsCatalogueTest, EachEventFindsItsOwnRow) {
    // "Share" is two rows told apart by where it came from; the tutorial's start is not a zone.
    const auto* fromLevel = Catalogue::Find(Service::Event, "Share", "from", "level");
    const auto* fromSettings = Catalogue::Find(Service::Event, "Share", "from", "settings");
    ASSERT_NE(fromLevel, nullptr);
    ASSERT_NE(fromSettings, nullptr);
    EXPECT_TRUE(fromLevel->sentInChinese);
    EXPECT_FALSE(fromSettings->sentInChinese);
    // A value that no row lists finds nothing, rather than falling back to one of the other
    // "Share" rows.
    EXPECT_EQ(Catalogue::Find(Service::Event, "Share", "from", "menu"), nullptr);
    // Both tutorial names would fit "Tutorial:*", yet they must lead to rows with different
    // senders.
    EXPECT_EQ(Catalogue::Find(Service::Design, "Tutorial:Start")->sender, "PanelTutoScript");
    EXPECT_EQ(Catalogue::Find(Service::Design, "Tutorial:krab")->sender, "TutorialAreaScript");
    // The same name on the other service is another event.
    EXPECT_EQ(Catalogue::Find(Service::Design, "MenuScene"), nullptr);
    EXPECT_EQ(Catalogue::Find(Service::Event, "Launch:1"), nullptr);
}

struct Logged {
    // Keyed by address, so the later comparison with the rows of Entries() depends on Find
    // returning pointers to those same rows.
    std::map<const Catalogue::Entry*, std::string> seenIn;  // row to the first log it was in
    std::set<std::string> unknown;
    int files = 0;
};

Logged ReadKeptLogs() {
    Logged logged;
    std::error_code error;
    // With the error code a missing folder gives an empty loop instead of an exception. The file
    // count then stays 0, and the test turns that into its own message.
    for (const auto& file : std::filesystem::directory_iterator(SCENARIO_ANALYTICS_DIR, error)) {
        if (file.path().extension() != ".jsonl") {
            continue;
        }
        ++logged.files;
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            // Parsing without exceptions gives a discarded value for a malformed line. That is not
            // an object, so the line is skipped and the rest of the log is still read.
            const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_object()) {
                continue;
            }
            // Whatever is not marked "design" counts as an event, including a line without a
            // service.
            const Service service =
                event.value("service", "") == "design" ? Service::Design : Service::Event;
            const std::string name = event.value("name", "");
            // A null param or value becomes empty text, which is what the lookup gets for an event
            // without a parameter.
            const std::string param =
                event["param"].is_string() ? event["param"].get<std::string>() : std::string();
            const std::string value =
                event["value"].is_string() ? event["value"].get<std::string>() : std::string();
            if (const auto* row = Catalogue::Find(service, name, param, value)) {
                logged.seenIn.emplace(row, file.path().filename().string());
            } else {
                logged.unknown.insert(name);
            }
        }
    }
    return logged;
}

// The sender is in the game with the operation that sends it, and with what it needs.
bool CanBeSent(const Catalogue::Entry& row) {
    const auto& registry = engine::TypeRegistry::Instance();
    const engine::TypeInfo* sender = registry.Find(row.sender);
    // The order matters: an unregistered sender is a null pointer and must end the test before its
    // operations are searched. An empty operation or need asks for nothing and passes.
    return sender && (row.operation.empty() || sender->FindOperation(row.operation)) &&
           (row.needs.empty() || registry.Has(row.needs));
}

std::string RowName(const Catalogue::Entry& row) {
    std::string text = std::string(row.service == Service::Design ? "design " : "event ") +
                       std::string(row.pattern);
    if (!row.param.empty()) {
        text += " (" + std::string(row.param) + "=" + std::string(row.value) + ")";
    }
    text += " from " + std::string(row.sender);
    if (!row.operation.empty()) {
        text += "." + std::string(row.operation);
    }
    return row.needs.empty() ? text : text + " (needs " + std::string(row.needs) + ")";
}

// Every event whose sender the game has (its type, the operation that sends it, what it needs)
// is sent by some scenario; the events of senders still to come are listed, not failed, and join
// the check the day they register.
TEST(AnalyticsCatalogueTest, EveryEventOfAnExistingSenderIsSentByTheScenarios) {
    // Registration has to come before CanBeSent is asked. With an empty registry every unsent row
    // would be listed as waiting, and the check on unsent rows would pass without testing
    // anything.
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    const Logged logged = ReadKeptLogs();
    ASSERT_GT(logged.files, 0) << "no scenario logs in " << SCENARIO_ANALYTICS_DIR
                               << "; run the host tests first (ctest does)";
    // This check does not stop the test, so unknown events and unsent rows are reported in the
    // same run.
    EXPECT_TRUE(logged.unknown.empty())
        << "sent but not in the catalogue: " << testing::PrintToString(logged.unknown);

    std::vector<std::string> unsent;
    std::vector<std::string> waiting;
    for (const Catalogue::Entry& row : Catalogue::Entries()) {
        if (logged.seenIn.count(&row)) {
            continue;
        }
        if (CanBeSent(row)) {
            unsent.push_back(RowName(row));
        } else {
            waiting.push_back(RowName(row));
        }
    }
    EXPECT_TRUE(unsent.empty()) << "never sent by a scenario:\n  "
                                << testing::PrintToString(unsent);
    if (!waiting.empty()) {
        std::cout << "Senders not in the game yet (" << waiting.size() << " events):\n";
        for (const std::string& row : waiting) {
            std::cout << "  " << row << "\n";
        }
    }
}

}  // namespace
}  // namespace game
