#pragma once

namespace engine {

class GamesService;

// Where game code finds the games service. Until a host sets one, a service that is never
// reachable stands in: sign-in fails, reports fail, boards come back empty, no screen opens.
// The service set here is not owned and must outlive its use.
class GamesServices {
public:
    static GamesService& Current();
    // nullptr puts the unreachable one back.
    static void Set(GamesService* service);
    // The one set, or nullptr: for whoever sets another for a while and then puts it back.
    static GamesService* Installed();
};

}  // namespace engine
