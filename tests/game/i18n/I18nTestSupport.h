#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/i18n/LanguageScript.h"
#include "game/i18n/Register.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace game::test {

// A fresh world on the shipped content, with the class-wide language state cleared around
// each test and the log captured.
class I18nTest : public ::testing::Test {
protected:
    I18nTest()
        : savedLanguage_(engine::Application::systemLanguage()),
          savedContent_(engine::Application::contentPath()) {
        RegisterI18nTypes();
        LanguageScript::ResetForTests();
        engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
        engine::Log::SetQuiet(true);
        engine::Log::SetListener(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }

    ~I18nTest() override {
        engine::Log::SetListener(nullptr);
        engine::Log::SetQuiet(false);
        LanguageScript::ResetForTests();
        engine::Application::SetSystemLanguage(savedLanguage_);
        engine::Application::SetContentPath(savedContent_);
        if (!scratch_.empty()) {
            std::filesystem::remove_all(scratch_);
        }
    }

    // A language component created on a device set to `language`; `configure` runs on it
    // before it wakes, as scene fields would.
    LanguageScript* Boot(const std::string& language,
                         const std::function<void(LanguageScript&)>& configure = {},
                         const std::string& name = "LanguageManager") {
        engine::Application::SetSystemLanguage(language);
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* script = object->AddComponent<LanguageScript>();
        if (configure) {
            configure(*script);
        }
        object->SetActive(true);
        return script;
    }

    // A folder of this test's own, removed afterwards.
    const std::filesystem::path& Scratch() {
        if (scratch_.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            scratch_ = std::filesystem::path(::testing::TempDir()) /
                       (std::string("i18n_") + info->test_suite_name() + "_" + info->name());
            std::filesystem::remove_all(scratch_);
            std::filesystem::create_directories(scratch_);
        }
        return scratch_;
    }

    void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // An asset of `count` entries, entry i reading "<prefix> i".
    static std::string Asset(int count, const std::string& prefix) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources>\n";
        for (int i = 0; i < count; ++i) {
            xml += "  <string>" + prefix + " " + std::to_string(i) + "</string>\n";
        }
        return xml + "</resources>\n";
    }

    bool Logged(const std::string& fragment) const {
        for (const std::string& line : logLines) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> logLines;
    engine::Runtime runtime;

private:
    std::string savedLanguage_;
    std::string savedContent_;
    std::filesystem::path scratch_;
};

}  // namespace game::test
