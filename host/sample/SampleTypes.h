#pragma once

namespace sample {

// Registers the sample scene's components: a spinner, a blinker driven by a routine, a messenger
// that announces by timed call and message, and a counter that receives the announcements.
void RegisterSampleTypes();

}  // namespace sample
