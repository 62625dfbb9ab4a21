#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One event of the event service: a name and at most one named parameter.
struct AnalyticsEvent {
    std::string name;
    std::string param;                                     // empty when there is none
    std::variant<std::monostate, std::string, int> value;  // monostate when there is none

    bool operator==(const AnalyticsEvent&) const = default;
};

// The analytics event service the game logs named events to.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Send(const AnalyticsEvent& event) = 0;

    void LogEvent(std::string_view name) { Send({std::string(name), {}, {}}); }
    void LogEvent(std::string_view name, std::string_view param, std::string_view value) {
        Send({std::string(name), std::string(param), std::string(value)});
    }
    void LogEvent(std::string_view name, std::string_view param, int value) {
        Send({std::string(name), std::string(param), value});
    }
};

}  // namespace engine
