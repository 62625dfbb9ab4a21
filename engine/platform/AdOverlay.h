#pragma once

#include <string>

namespace engine {

enum class AdFormat { Interstitial, Rewarded };

// What an ad drawn by the game itself shows over the window this frame.
struct AdOverlayState {
    bool visible = false;
    AdFormat format = AdFormat::Interstitial;
    // The creative: a sprite of the game's own, and the two lines written over it.
    std::string sprite;
    std::string title;
    std::string line;
    // Whole seconds shown by the countdown: until the close button (interstitial) or until
    // the reward (rewarded video); 0 once there.
    int secondsLeft = 0;
    bool closable = false;
    bool rewardEarned = false;
    // The player allowed ads tailored to them.
    bool personalised = false;
    // A banner along the bottom, apart from the full-screen ad.
    bool banner = false;
};

// A box in pixels from the top left of the window.
struct AdBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The side of an ad service that the window draws and the player closes. The close rules are
// the service's: a request made too early is ignored.
class AdOverlaySource {
public:
    virtual ~AdOverlaySource() = default;

    virtual const AdOverlayState& overlayState() const = 0;
    // The close button (or its key); honoured once the ad may be closed.
    virtual void RequestClose() = 0;
    // A tap on the ad itself.
    virtual void Click() = 0;
    // On: the ad closes by itself as soon as the player could close it, and a rewarded video
    // once watched (runs without a player). Off: it waits for the player.
    virtual void SetSelfClosing(bool on) = 0;

    // Where the close button sits on a window of this size: a square in the top right corner.
    static AdBox CloseBox(int width, int height);
    // Where the banner sits: a strip along the bottom.
    static AdBox BannerBox(int width, int height);
};

}  // namespace engine
