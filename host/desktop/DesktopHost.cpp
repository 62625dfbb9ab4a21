#include "host/desktop/DesktopHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DesktopLinks.h"
#include "engine/render/RasterizerThreads.h"
#include "engine/render/RenderProfiler.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "host/desktop/AdOverlayInput.h"
#include "host/desktop/DesktopInput.h"
#include "host/desktop/FramePacer.h"
#include "host/desktop/FullScreenToggle.h"
#include "host/desktop/ProcessStats.h"
#include "host/desktop/WindowPresenter.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <fmt/ostream.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <ostream>

namespace host {
namespace {

// The virtual clock's step for captures and profiles.
constexpr double kFixedFrame = 1.0 / 60.0;
// A frame longer than this (a stall, a debugger) counts as this long.
constexpr double kMaxFrame = 0.25;
// Multisampling of screenshots: they are looked at, so edges are smoothed.
constexpr int kScreenshotSamples = 4;
// While minimised, the loop checks for events this often instead of drawing.
constexpr int kHiddenWaitMs = 100;

// Loads the scene (the build list's first when empty); false with the error printed.
bool LoadScene(engine::Runtime& runtime, std::string scene, std::ostream& out) {
    if (scene.empty()) {
        const auto& list = runtime.scenes().buildList();
        if (list.empty()) {
            fmt::print(out, "no scene to run: the build list is empty\n");
            return false;
        }
        scene = list.front();
    }
    try {
        runtime.scenes().LoadNow(scene);
    } catch (const engine::ContentError& e) {
        fmt::print(out, "{}\n", e.what());
        return false;
    } catch (const std::exception& e) {
        fmt::print(out, "cannot load scene {}: {}\n", scene, e.what());
        return false;
    }
    return true;
}

// Tracks what the app-pause event last said, so focus and minimise do not repeat it.
class PauseState {
public:
    void Set(engine::Runtime& runtime, bool paused) {
        if (paused != paused_) {
            paused_ = paused;
            runtime.SendApplicationPause(paused);
        }
    }
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};

// The line the window prints when it closes: when the first frame was shown, the rate it kept,
// how many frames changed the picture and what memory it took (scripts/bench reads it).
void PrintReport(std::ostream& out, double firstFrame, long frames, long drawn, double seconds) {
    ProcessStats stats = ProcessStats::Read();
    fmt::print(out,
               "window: first frame {:.3f} s after start; {} frames in {:.1f} s ({:.1f} fps), "
               "{} drawn; peak RSS {:.1f} MB, PSS {:.1f} MB\n",
               firstFrame, frames, seconds,
               seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0, drawn,
               static_cast<double>(stats.peakResidentKb) / 1024.0,
               static_cast<double>(stats.proportionalKb) / 1024.0);
}

}  // namespace

int RunDesktop(const DesktopOptions& options, std::ostream& out) {
    // Before SDL opens the GL driver, which reads it once.
    engine::RasterizerThreads::ApplyDefault();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        fmt::print(out, "no display: {}\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The picture is drawn in a framebuffer of the presenter's, with its own depth: the
    // window's would be memory the driver fills and nothing reads.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window =
        SDL_CreateWindow("Glubbara", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, flags);
    if (!window) {
        fmt::print(out, "cannot open a window: {}\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        fmt::print(out, "cannot create an OpenGL 3.3 core context: {}\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    int result = 0;
    {
        engine::Renderer renderer;
        if (!renderer.Initialize()) {
            fmt::print(out, "renderer: {}\n", renderer.error());
            result = 1;
        }
        renderer.SetSceneScale(options.renderScale);
        if (options.fps == 30 || options.fps == 60) {
            engine::Application::SetTargetFrameRate(options.fps);
        }
        // A window has a desktop behind it: links go to its browser.
        engine::Application::SetUrlOpener(engine::DesktopLinks::Open);
        FullScreenToggle fullScreen(window);
        fullScreen.Set(options.fullscreen);
        // The window's size in points and the drawable's in pixels, as last read: pointer
        // positions are converted with them, the picture and the UI are laid out on the latter.
        glm::ivec2 windowSize(0);
        glm::ivec2 drawable(0);
        auto updateScreen = [window, &windowSize, &drawable]() {
            SDL_GetWindowSize(window, &windowSize.x, &windowSize.y);
            int w = 0;
            int h = 0;
            SDL_GL_GetDrawableSize(window, &w, &h);
            drawable = glm::ivec2(std::max(w, 1), std::max(h, 1));
            float dpi = 96.0f;
            float ddpi = 0.0f;
            if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) ==
                    0 &&
                ddpi > 0.0f) {
                dpi = ddpi;
            }
            engine::Application::SetScreen(drawable.x, drawable.y, dpi);
        };
        updateScreen();

        // Sound through SDL2_mixer; without a device the game goes on silently.
        auto mixer = std::make_shared<engine::SdlMixerBackend>();
        if (mixer->Open()) {
            engine::AudioSystem::InstallBackend(mixer);
        }
        engine::Runtime runtime;
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const Uint64 start = SDL_GetPerformanceCounter();
        auto now = [start, frequency]() {
            return static_cast<double>(SDL_GetPerformanceCounter() - start) /
                   static_cast<double>(frequency);
        };
        runtime.clock().realtimeSource = now;
        if (result == 0 && !LoadScene(runtime, options.scene, out)) {
            result = 2;
        }
        DesktopInput input;
        engine::InputSystem& inputSystem = runtime.GetOrCreateSystem<engine::InputSystem>();
        // In the window the player closes the ads.
        if (engine::AdOverlaySource* ads = engine::Ads::Service().overlay()) {
            ads->SetSelfClosing(false);
        }
        bool adCovering = false;
        PauseState pause;
        FramePacer pacer;
        WindowPresenter presenter;
        // Frames that changed the picture and were shown.
        long drawn = 0;
        bool minimised = false;
        bool running = result == 0;
        double last = now();
        double firstFrame = 0.0;
        double firstFrameAt = 0.0;
        long frames = 0;
        while (running) {
            SDL_Event event;
            bool got = minimised ? SDL_WaitEventTimeout(&event, kHiddenWaitMs) != 0
                                 : SDL_PollEvent(&event) != 0;
            while (got) {
                if (event.type == SDL_QUIT) {
                    running = false;
                } else if (event.type == SDL_WINDOWEVENT) {
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            // Keys released while away would never arrive.
                            inputSystem.QueueReleaseAll();
                            pause.Set(runtime, true);
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                            minimised = true;
                            pause.Set(runtime, true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                            minimised = false;
                            pause.Set(runtime, false);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            if (!minimised) {
                                pause.Set(runtime, false);
                            }
                            break;
                        case SDL_WINDOWEVENT_RESIZED:
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            updateScreen();
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                            presenter.Lost();
                            break;
                        case SDL_WINDOWEVENT_CLOSE:
                            running = false;
                            break;
                        default:
                            break;
                    }
                } else if (event.type == SDL_KEYDOWN &&
                           event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
                    fullScreen.Toggle();
                    // SDL may send no size event when the new size is the one it asked for.
                    updateScreen();
                } else if (!AdOverlayInput::Handle(event, windowSize, drawable)) {
                    input.Handle(event, inputSystem, windowSize, drawable);
                }
                got = SDL_PollEvent(&event) != 0;
            }
            if (!running) {
                break;
            }
            double t = now();
            double dt = std::min(t - last, kMaxFrame);
            last = t;
            if (minimised) {
                continue;
            }
            runtime.Step(dt);
            // What was held when an ad came up must not stay held under it.
            if (AdOverlayInput::Covering() != adCovering) {
                adCovering = !adCovering;
                if (adCovering) {
                    inputSystem.QueueReleaseAll();
                }
            }
            if (engine::Application::quitRequested()) {
                running = false;
            }
            if (presenter.Draw(renderer, runtime, engine::Application::screenWidth(),
                               engine::Application::screenHeight())) {
                SDL_GL_SwapWindow(window);
                presenter.Swapped();
                ++drawn;
            } else if (presenter.failed()) {
                fmt::print(out, "renderer: the window's picture framebuffer is incomplete\n");
                result = 1;
                running = false;
            }
            if (frames++ == 0) {
                firstFrame = ProcessStats::SecondsSinceStart();
                firstFrameAt = now();
            }
            // Vsync may be off or faster than the game's rate: wait out the rest of the frame.
            pacer.Wait(engine::Application::targetFrameRate());
        }
        if (result == 0) {
            runtime.SendApplicationQuit();
            if (frames > 0) {
                PrintReport(out, firstFrame, frames - 1, drawn, now() - firstFrameAt);
            }
        }
    }
    // The mixer goes before SDL does.
    engine::AudioSystem::InstallBackend(nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}

int RenderScreenshot(const std::string& path, const std::string& scene, int frames, int width,
                     int height, const std::function<void(engine::Runtime&)>& attachInput,
                     std::ostream& out, float renderScale) {
    engine::Application::SetScreen(width, height, 96.0f);
    engine::Runtime runtime;
    if (!LoadScene(runtime, scene, out)) {
        return 2;
    }
    if (attachInput) {
        attachInput(runtime);
    }
    for (int i = 0; i < frames; ++i) {
        runtime.Step(kFixedFrame);
    }
    engine::Picture picture;
    std::string error;
    if (!engine::Screenshot::Capture(runtime, width, height, picture, &error, kScreenshotSamples,
                                     renderScale)) {
        fmt::print(out, "cannot render: {}\n", error);
        return 1;
    }
    if (!engine::Screenshot::WritePng(picture, path)) {
        fmt::print(out, "cannot write {}\n", path);
        return 1;
    }
    fmt::print(out, "wrote {} ({}x{}, scene {}, {} frames)\n", path, width, height,
               runtime.scenes().activeScene(), frames);
    return 0;
}

void ShowAlone(const std::string& path) {
    engine::GameObject* shown = path.empty() ? nullptr : engine::GameObject::Find(path);
    if (!shown) {
        return;
    }
    if (engine::Transform* parent = shown->transform().parent()) {
        for (engine::Transform* sibling : parent->children()) {
            sibling->gameObject().SetActive(&sibling->gameObject() == shown);
        }
    }
}

int RunProfile(const std::string& scene, int frames, int width, int height, std::ostream& out,
               float renderScale) {
    engine::Application::SetScreen(width, height, 96.0f);
    engine::Runtime runtime;
    if (!LoadScene(runtime, scene, out)) {
        return 2;
    }
    engine::RenderProfile profile;
    std::string error;
    if (!engine::RenderProfiler::Run(runtime, frames, kFixedFrame, width, height, profile, &error,
                                     renderScale)) {
        fmt::print(out, "cannot profile: {}\n", error);
        return 1;
    }
    fmt::print(out, "scene {}: {}\n", runtime.scenes().activeScene(),
               engine::RenderProfiler::Summary(profile));
    return 0;
}

}  // namespace host
