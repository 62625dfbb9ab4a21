#pragma once

namespace engine {

// Registers the UI components (Canvas, RectTransform, Text, Image, Slider, Button, ScrollRect).
void RegisterUiTypes();

}  // namespace engine
