#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The app as the platform sees it: screen, language, frame rate, sleep, links, quit, folders.
class Application {
public:
    static int screenWidth();
    static int screenHeight();
    static float dpi();
    static void SetScreen(int width, int height, float dpi);

    // The system language by name: "English", "French", "ChineseSimplified", ... "Unknown".
    static const std::string& systemLanguage();
    static void SetSystemLanguage(std::string language);
    // Maps a POSIX locale ("fr_FR.UTF-8", "zh_TW", "C") to a language name.
    static std::string LanguageFromLocale(std::string_view locale);
    // From LC_ALL, LC_MESSAGES or LANG, the first that is set.
    static std::string DetectSystemLanguage();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static constexpr int kNeverSleep = -1;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // Opens a link with the installed opener; without one (no desktop) it is only logged.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    static void Quit();
    static bool quitRequested();
    static void ClearQuit();

    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // $XDG_DATA_HOME/glubbara, or ~/.local/share/glubbara.
    static std::string DefaultDataPath();

    static const std::string& contentPath();
    static void SetContentPath(std::string path);
};

}  // namespace engine
