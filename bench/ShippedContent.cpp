/*
 * Sets up the process-wide state that loading the shipped scenes depends on, and on destruction
 * clears the current store and lets the log speak again.
 */
#include "bench/ShippedContent.h"

#include "engine/Register.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Register.h"

namespace bench {

ShippedContent::ShippedContent() : prefs_(engine::PrefsStore::InMemory()) {
    engine::Log::SetQuiet(true);
    engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
    engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
    engine::PrefsStore::SetCurrent(prefs_.get());
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
}

ShippedContent::~ShippedContent() {
    // Cleared before prefs_ is freed, so no dangling pointer stays current.
    engine::PrefsStore::SetCurrent(nullptr);
    engine::Log::SetQuiet(false);
}

}  // namespace bench
