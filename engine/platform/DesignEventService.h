#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One design event: a colon-separated path ("Level:1:Start") and an optional value.
struct DesignEvent {
    std::string path;
    std::optional<float> value;

    bool operator==(const DesignEvent&) const = default;
};

// The analytics service that takes design events; it needs Initialize() before its first event.
class DesignEventService {
public:
    virtual ~DesignEventService() = default;

    virtual void Initialize() = 0;
    virtual void Send(const DesignEvent& event) = 0;

    void NewDesignEvent(std::string_view path) { Send({std::string(path), std::nullopt}); }
    void NewDesignEvent(std::string_view path, float value) { Send({std::string(path), value}); }
};

}  // namespace engine
