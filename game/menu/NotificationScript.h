#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

// The long-lived reminder scheduler. This edition schedules nothing: it keeps what a real
// scheduler would need (the system language, the reminder text, the stored reminder ids).
class NotificationScript : public engine::Component {
public:
    std::string language;
    std::string textNotif = "All your life are available !";
    int notificationID_day1 = -1;
    int notificationID_day3 = -1;
    int notificationID_day7 = -1;

    inline static bool exist = false;
    // The boot scene's object that carries it.
    static constexpr const char* kObjectName = "Notifications";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void AllNotif();
    void LifeNotifications() {}
    void CancelALL() {}

private:
    bool owner_ = false;
};

}  // namespace game
