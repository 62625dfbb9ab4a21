/*
 * Keeps the app-wide settings in one shared state that static getters and setters read and write.
 * A setter only stores its value, so a change takes effect when some caller next reads it. The two
 * folder paths are resolved on first read, from the environment unless a path was set before. The
 * system language is not detected on its own: it stays "English" until SetSystemLanguage is
 * called.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <utility>

namespace engine {
namespace {

struct AppState {
    // A phone-like screen until the host says otherwise: 6.4 inches across, landscape.
    int width = 2340;
    int height = 1080;
    // The diagonal is sqrt(2340² + 1080²), about 2577 pixels, and 2577 / 6.4 inches gives about
    // 403.
    float dpi = 403.0f;
    std::string language = "English";
    int targetFrameRate = 60;
    int sleepTimeout = -2;
    bool quit = false;
    std::function<bool(const std::string&)> opener;
    std::string dataPath;
    std::string contentPath;
};

// Built on the first call, so static initializers in other source files can use Application too.
AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

int Application::screenWidth() {
    return State().width;
}
int Application::screenHeight() {
    return State().height;
}
float Application::dpi() {
    return State().dpi;
}

void Application::SetScreen(int width, int height, float dpi) {
    State().width = width;
    State().height = height;
    State().dpi = dpi;
}

const std::string& Application::systemLanguage() {
    return State().language;
}
void Application::SetSystemLanguage(std::string language) {
    State().language = std::move(language);
}

// Splits the locale into language and region: "fr_CA.UTF-8" becomes base "fr_CA", then "fr" and
// "CA". Only Chinese looks at the region. Codes are compared case-sensitively.
std::string Application::LanguageFromLocale(std::string_view locale) {
    // These locales name no language; without this check "C" would miss the table and come out as
    // "Unknown".
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return "English";
    }
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    std::string_view lang = base.substr(0, base.find_first_of("_-"));
    // Without a separator, lang is the whole base and lang.size() + 1 lies past its end, where
    // substr throws. "de" therefore gets an empty region.
    std::string_view region =
        base.size() > lang.size() ? base.substr(lang.size() + 1) : std::string_view();
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO" || region == "Hant") {
            return "ChineseTraditional";
        }
        return "ChineseSimplified";
    }
    struct Entry {
        std::string_view code;
        std::string_view name;
    };
    // Some languages have two codes: "iw" and "in" are the older forms of "he" and "id". The codes
    // are unique, so the order of the entries does not matter.
    static constexpr Entry kLanguages[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},
        {"be", "Belarusian"},    {"bg", "Bulgarian"},  {"ca", "Catalan"},
        {"cs", "Czech"},         {"da", "Danish"},     {"nl", "Dutch"},
        {"en", "English"},       {"et", "Estonian"},   {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},         {"he", "Hebrew"},     {"iw", "Hebrew"},
        {"hi", "Hindi"},         {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},
        {"ja", "Japanese"},      {"ko", "Korean"},     {"lv", "Latvian"},
        {"lt", "Lithuanian"},    {"nb", "Norwegian"},  {"nn", "Norwegian"},
        {"no", "Norwegian"},     {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},      {"ru", "Russian"},    {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
        {"es", "Spanish"},       {"sv", "Swedish"},    {"th", "Thai"},
        {"tr", "Turkish"},       {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    };
    for (const Entry& e : kLanguages) {
        if (e.code == lang) {
            return std::string(e.name);
        }
    }
    return "Unknown";
}

// A variable that is set but empty counts as unset. The first one with a value decides alone:
// LC_ALL=C gives "English" whatever LANG says.
std::string Application::DetectSystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return LanguageFromLocale(value);
        }
    }
    return "English";
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
int Application::sleepTimeout() {
    return State().sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

void Application::OpenURL(const std::string& url) {
    // An opener that returns false has not handled the link, which is then logged as if there were
    // none.
    if (State().opener && State().opener(url)) {
        return;
    }
    Log::Info("open link: {}", url);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    State().opener = std::move(opener);
}

// Only raises a flag. Whoever runs the main loop has to poll quitRequested(), and the flag stays
// up until ClearQuit().
void Application::Quit() {
    State().quit = true;
}
bool Application::quitRequested() {
    return State().quit;
}
void Application::ClearQuit() {
    State().quit = false;
}

const std::string& Application::persistentDataPath() {
    // Empty means not resolved yet. The default is worked out once and kept, so later changes to
    // the environment have no effect.
    if (State().dataPath.empty()) {
        State().dataPath = DefaultDataPath();
    }
    return State().dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    State().dataPath = std::move(path);
}

// Only builds the path and creates no folder. With neither variable set, the result is relative to
// the working directory.
std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/glubbara";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/glubbara";
    }
    return "glubbara-data";
}

const std::string& Application::contentPath() {
    if (State().contentPath.empty()) {
        const char* env = std::getenv("GLUBBARA_CONTENT_DIR");
        State().contentPath = env && *env ? env : "content";
    }
    return State().contentPath;
}

// Setting an empty path makes the next contentPath() call read the environment again.
void Application::SetContentPath(std::string path) {
    State().contentPath = std::move(path);
}

}  // namespace engine
