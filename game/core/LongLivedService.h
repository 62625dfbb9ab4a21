#pragma once

namespace engine {
class Component;
}

namespace game {

// The rule every long-lived service follows when it is created: the first instance marks its
// class-wide flag and is kept across scene loads; a later one (the boot scene loaded again)
// destroys its object at once and must do nothing else.
class LongLivedService {
public:
    // True for the instance that is kept; false for a duplicate, whose object is now marked for
    // destruction.
    static bool Claim(engine::Component& service, bool& exist);
};

}  // namespace game
