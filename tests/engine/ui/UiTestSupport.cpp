/*
 * Registers the test components and their operations under the names that scenes and bindings use;
 * the vector operation goes into a registry of its own.
 */
#include "UiTestSupport.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Vec2Operations.h"

namespace engine::uitest {

void RegisterTestTypes() {
    TypeRegistry::Instance()
        .Register<Receiver>("UiTestReceiver")
        .Operation("Open", &Receiver::Open)
        .Operation("Say", &Receiver::Say)
        .Operation("Ping", &Receiver::Ping);
    TypeRegistry::Instance().Register<Bystander>("UiTestBystander");
    Vec2Operations::Instance().Register("Moved", &Receiver::Moved);
}

}  // namespace engine::uitest
