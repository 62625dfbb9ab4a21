#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/i18n/LanguageScript.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace game::test {

// The common game world, with helpers that boot the language component on a device's language
// and write string tables of the test's own.
class I18nTest : public GameTestFixture {
protected:
    ~I18nTest() override {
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

private:
    std::filesystem::path scratch_;
};

}  // namespace game::test
