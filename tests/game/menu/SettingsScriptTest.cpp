/*
 * Follows the settings switches from a press to its effects: the stored preference, the image
 * colour, the YES or NO text, the frame rate, the audio pause and the analytics event. MakeSection
 * wires a section by hand and the tests call the script's methods directly, mostly without
 * stepping a frame. A restart is played by a second Runtime with the class-wide state reset. The
 * stored preferences survive that, so they carry a choice into the new section.
 */
#include "game/menu/SettingsScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/NotificationScript.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The colour expected of a switch that is on. kRed is handed to the script as redColor and
// expected of one that is off.
const glm::vec4 kWhite(1.0f);
const glm::vec4 kRed(0.9f, 0.1f, 0.1f, 1.0f);

// A settings section with its four switches and their value texts, over the English tables.
struct Section {
    // The pointers are borrowed from the game objects, so a Section is of use only while its world
    // lives.
    SettingsScript* settings = nullptr;
    engine::Image* fps = nullptr;
    engine::Image* sound = nullptr;
    engine::Image* notif = nullptr;
    engine::Image* ghost = nullptr;
    // Belongs to the fps image: the switch is worded as battery saving, so YES means 30 frames a
    // second.
    engine::Text* battery = nullptr;
    engine::Text* sounds = nullptr;
    engine::Text* notifText = nullptr;
    engine::Text* ghostText = nullptr;
};

class SettingsScriptTest : public test::GameTestFixture {
protected:
    // The target frame rate is class-wide and the section sets it at start-up, so the destructor
    // puts the old value back for the tests that follow.
    SettingsScriptTest() { savedRate_ = engine::Application::targetFrameRate(); }
    ~SettingsScriptTest() override { engine::Application::SetTargetFrameRate(savedRate_); }

    // Returns a section that has already started: the tests read its colours and texts at once,
    // with no frame stepped. The language object comes first so that the tables are there when the
    // switches write their texts.
    static Section MakeSection() {
        engine::GameObject::Create("Language")->AddComponent<LanguageScript>();
        Section s;
        auto image = [](const char* name) {
            return engine::GameObject::Create(name)->AddComponent<engine::Image>();
        };
        auto text = [](const char* name) {
            return engine::GameObject::Create(name)->AddComponent<engine::Text>();
        };
        s.fps = image("ToggleFps");
        s.sound = image("ToggleSound");
        s.notif = image("ToggleNotif");
        s.ghost = image("ToggleGhost");
        s.battery = text("TextBattery");
        s.sounds = text("TextSounds");
        s.notifText = text("TextNotif");
        s.ghostText = text("TextGhost");
        auto* object = engine::GameObject::Create("Settings");
        // Kept inactive while the fields are filled, so that the script does not start with null
        // images and texts.
        object->SetActive(false);
        s.settings = object->AddComponent<SettingsScript>();
        s.settings->toggleFps = s.fps;
        s.settings->toggleSound = s.sound;
        s.settings->toggleNotif = s.notif;
        s.settings->toggleGhost = s.ghost;
        s.settings->textBattery = s.battery;
        s.settings->textSounds = s.sounds;
        s.settings->textNotif = s.notifText;
        s.settings->textGhost = s.ghostText;
        s.settings->redColor = kRed;
        // The script's start-up runs within this call, so each field has to be set above it.
        object->SetActive(true);
        return s;
    }

    // Copies the matching events in the order they were sent. The result is empty when there are
    // none, so back() needs at least one match.
    std::vector<engine::AnalyticsEvent> Named(const std::string& name) const {
        std::vector<engine::AnalyticsEvent> found;
        for (const auto& e : analytics.Events()) {
            if (e.name == name) {
                found.push_back(e);
            }
        }
        return found;
    }

private:
    int savedRate_ = 0;
};

TEST_F(SettingsScriptTest, AFreshInstallPlaysAtFullRateWithSoundNotificationsAndGhostOn) {
    Section s = MakeSection();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(s.settings->is30fps);
    EXPECT_FALSE(s.settings->isMute);
    EXPECT_TRUE(s.settings->notifications);
    EXPECT_TRUE(s.settings->showGhost);
    EXPECT_FALSE(engine::AudioSystem::pause());
    // Battery saving is the one switch that is off, and says so.
    EXPECT_EQ(s.fps->color, kRed);
    EXPECT_EQ(s.battery->text, "NO");
    for (engine::Image* on : {s.sound, s.notif, s.ghost}) {
        EXPECT_EQ(on->color, kWhite);
    }
    for (engine::Text* on : {s.sounds, s.notifText, s.ghostText}) {
        EXPECT_EQ(on->text, "YES");
    }
}

// Each switch writes its key in the key's own sense and flips its look; a second press brings
// both back.
TEST_F(SettingsScriptTest, EachSwitchStoresItsKeyInTheKeysOwnSense) {
    Section s = MakeSection();
    struct Case {
        const char* key;
        void (SettingsScript::*toggle)();
        engine::Image* image;
        engine::Text* text;
        // A stored 0 does not mean the same for each key. After one press 30fps holds 0 with
        // battery saving on and mute holds 0 with the sound off, while notifSetting and showGhost
        // hold 0 for off. The number and the look are therefore listed apart.
        int storedAfterFirstPress;
        bool onAfterFirstPress;
    };
    const Case cases[] = {
        {"30fps", &SettingsScript::ToggleFps, s.fps, s.battery, 0, true},
        {"mute", &SettingsScript::ToggleSounds, s.sound, s.sounds, 0, false},
        {"notifSetting", &SettingsScript::ToggleNotif, s.notif, s.notifText, 0, false},
        {"showGhost", &SettingsScript::ToggleGhost, s.ghost, s.ghostText, 0, false},
    };
    for (const Case& c : cases) {
        (s.settings->*c.toggle)();
        // The default of -5 is neither 0 nor 1, so a key that was never written fails the check
        // instead of passing as 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -5), c.storedAfterFirstPress) << c.key;
        EXPECT_EQ(c.image->color, c.onAfterFirstPress ? kWhite : kRed) << c.key;
        EXPECT_EQ(c.text->text, c.onAfterFirstPress ? "YES" : "NO") << c.key;
        (s.settings->*c.toggle)();
        // The second press stores the other value: 1 - 0 = 1.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -5), 1 - c.storedAfterFirstPress) << c.key;
        EXPECT_EQ(c.image->color, c.onAfterFirstPress ? kRed : kWhite) << c.key;
    }
}

TEST_F(SettingsScriptTest, BatterySavingHalvesTheFrameRateAndARestartKeepsIt) {
    Section s = MakeSection();
    s.settings->ToggleFps();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // Back to 60 by hand, so that the 30 read below comes from the new section's start and is not
    // left over from the press.
    engine::Application::SetTargetFrameRate(60);
    {
        engine::Runtime restarted;
        test::ResetClassWideState();
        Section again = MakeSection();
        EXPECT_TRUE(again.settings->is30fps);
        EXPECT_EQ(engine::Application::targetFrameRate(), 30);
        EXPECT_EQ(again.fps->color, kWhite);
        // Ends the second world while its runtime still exists, before the block destroys it.
        engine::test::EndWorld(restarted);
    }
}

// Sound off holds the music and every effect at once, through the device; a restart comes back
// silent and the switch says so.
TEST_F(SettingsScriptTest, SoundOffStopsEveryOutputAtOnceAndSurvivesARestart) {
    // Shared, because the test goes on reading the device after handing it to the audio system.
    auto device = std::make_shared<engine::test::RecordingAudioBackend>();
    runtime.GetOrCreateSystem<engine::AudioSystem>().SetBackend(device);
    for (const char* name : {"Music", "Waves"}) {
        auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        source->clip = "reward_count";
        source->loop = true;
        source->playOnAwake = true;
    }
    Section s = MakeSection();
    runtime.Step(kFrame);
    // Drops what the start-up and the first frame recorded, so that the count below covers the
    // press alone.
    device->ClearRecords();

    s.settings->ToggleSounds();
    EXPECT_TRUE(device->paused());
    // One record for two sources: the switch pauses the whole device, not one source after the
    // other.
    ASSERT_EQ(device->records().size(), 1u);
    EXPECT_EQ(device->records()[0].kind, engine::test::RecordingAudioBackend::Kind::PauseAll);
    // The value speaks of the sound, not of the mute flag: muting sends "off".
    EXPECT_EQ(Named("ToggleOption"),
              (std::vector<engine::AnalyticsEvent>{{"ToggleOption", "sounds", "off"}}));

    {
        engine::Runtime restarted;
        test::ResetClassWideState();
        // A new device has not seen the earlier press, so its pause comes from the new section
        // reading the stored key.
        auto fresh = std::make_shared<engine::test::RecordingAudioBackend>();
        restarted.GetOrCreateSystem<engine::AudioSystem>().SetBackend(fresh);
        Section again = MakeSection();
        EXPECT_TRUE(again.settings->isMute);
        EXPECT_TRUE(fresh->paused());
        EXPECT_EQ(again.sound->color, kRed);
        EXPECT_EQ(again.sounds->text, "NO");
        again.settings->ToggleSounds();
        EXPECT_FALSE(fresh->paused());
        engine::test::EndWorld(restarted);
    }
    // The fixture's analytics also collect what the second runtime sends, so the last event is the
    // press made there.
    EXPECT_EQ(Named("ToggleOption").back(),
              (engine::AnalyticsEvent{"ToggleOption", "sounds", "on"}));
}

TEST_F(SettingsScriptTest, NotificationsOnAgainLookAtTheStoredReminders) {
    // Created before the section, which finds the scheduler by itself: MakeSection does not set
    // notificationsScript.
    auto* object = engine::GameObject::Create(NotificationScript::kObjectName);
    auto* scheduler = object->AddComponent<NotificationScript>();
    Section s = MakeSection();
    EXPECT_EQ(s.settings->notificationsScript.get(), scheduler);

    s.settings->ToggleNotif();
    // Written after the switch went off, so the scheduler has not read this id yet.
    engine::PlayerPrefs::SetInt("notificationID_day3", 17);
    scheduler->AllNotif();  // off: the ids are left alone
    EXPECT_EQ(scheduler->notificationID_day3, -1);
    s.settings->ToggleNotif();
    // Switching on makes the scheduler read the stored ids without a further AllNotif call here:
    // the field goes from -1 to 17.
    EXPECT_EQ(scheduler->notificationID_day3, 17);
}

TEST_F(SettingsScriptTest, TheLinksOpenTheirPagesAndShareOnlyReports) {
    std::vector<std::string> opened;
    // The opener is class-wide and captures a local vector by reference. It is cleared before the
    // assertions, since a failed ASSERT leaves the test at once.
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Section s = MakeSection();
    s.settings->Rate();
    s.settings->Facebook();
    s.settings->OpenPrivacy();
    s.settings->Share();
    s.settings->SendEmail();
    s.settings->ShowAchievements();
    engine::Application::SetUrlOpener(nullptr);

    // Six calls but three pages. An ASSERT, because the lines below index into the list.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NE(opened[0].find("com.glubbara.game"), std::string::npos);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_NE(opened[1], opened[2]);
    EXPECT_EQ(Named("Rate_option"),
              (std::vector<engine::AnalyticsEvent>{{"Rate_option", "rate", "go"}}));
    EXPECT_EQ(Named("Share"), (std::vector<engine::AnalyticsEvent>{{"Share", "from", "settings"}}));
}

TEST_F(SettingsScriptTest, WithoutADesktopALinkIsLogged) {
    Section s = MakeSection();
    s.settings->OpenPrivacy();
    // Matches only the start of the address, so the page itself can change without breaking the
    // test.
    EXPECT_TRUE(Logged("open link: https://"));
}

TEST_F(SettingsScriptTest, InChineseTheSwitchesAndShareSendNothing) {
    Section s = MakeSection();
    // Set once the section has started, so the presses have to look at the flag when they happen.
    LanguageScript::chinese = true;
    s.settings->ToggleSounds();
    s.settings->Rate();
    s.settings->Share();
    EXPECT_TRUE(Named("ToggleOption").empty());
    EXPECT_TRUE(Named("Rate_option").empty());
    EXPECT_TRUE(Named("Share").empty());
}

}  // namespace
}  // namespace game
