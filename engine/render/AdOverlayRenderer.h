#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class TextureCache;
class UiRenderer;
struct AdOverlayState;

// Draws the ad a self-drawing ad service has on screen over the whole window: its creative,
// its words, the countdown and the close button, where the service's close box says.
class AdOverlayRenderer {
public:
    AdOverlayRenderer();
    ~AdOverlayRenderer();
    AdOverlayRenderer(const AdOverlayRenderer&) = delete;
    AdOverlayRenderer& operator=(const AdOverlayRenderer&) = delete;

    // The current ad service's overlay, if it has one to show; true when it drew.
    bool Draw(UiRenderer& ui, int width, int height);
    // Whether the current ad service has anything over the window now.
    static bool Showing();

private:
    struct Label {
        unsigned texture = 0;
        int width = 0;
        int height = 0;
    };
    const Label& LabelFor(const std::string& text, int pixelSize);
    void ForgetLabels();

    std::unique_ptr<TextureCache> textures_;
    std::unordered_map<std::string, Label> labels_;
};

}  // namespace engine
