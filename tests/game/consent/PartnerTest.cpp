/*
 * Covers the partner components and their settings: the install report, the key file checks, the
 * two hiders and the settings file. The report tests put the settings in place, create the
 * component and call NewResult, then run frames until the outcome shows up in the log. They use a
 * real curl client against a local server, while the case with no address uses a scripted client
 * to show that no request leaves. The key and settings files are written into the persistent data
 * folder.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/CurlWebClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/HideVideoScript.h"
#include "game/services/OSHiderScript.h"
#include "game/services/PartnerSettings.h"
#include "game/services/ZanboScript.h"
#include "game/services/ZanboSendInfoScript.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ScriptedWebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class PartnerTest : public test::GameTestFixture {
protected:
    ~PartnerTest() override { engine::WebClient::SetCurrent(nullptr); }

    // Frames run until a log line holds `fragment`, for at most a few seconds of real time:
    // the web client answers from a thread of its own.
    bool RunUntilLogged(std::string_view fragment) {
        // The limit is on the wall clock, since game time runs as fast as this loop does. The
        // short sleep gives the client's thread room to work, and the log is checked once more at
        // the end, so a line that arrives with the last frame still counts.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!Logged(fragment) && std::chrono::steady_clock::now() < end) {
            runtime.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Logged(fragment);
    }
    ZanboSendInfoScript* Reporter(const std::string& address) {
        PartnerSettings settings;
        settings.reportAddress = address;
        settings.offerId = "123456";
        settings.affId = "4321";
        // Set before the component is created, so the address is there whenever it reads it.
        PartnerSettings::Set(settings);
        return engine::GameObject::Create("Zanbo")->AddComponent<ZanboSendInfoScript>();
    }
};

TEST_F(PartnerTest, TheReportAddressFollowsTheDealAndIsNoneByDefault) {
    // The slash that ends the address is not doubled in the result, and adv_sub is sent empty.
    EXPECT_EQ(ZanboSendInfoScript::ReportUrl("https://track.example/", "123456", "4321"),
              "https://track.example/aff_lsr?offer_id=123456&aff_id=4321&adv_sub=");
    // Without an address the result is empty, not a bare path, and NewResult below then sends
    // nothing.
    EXPECT_EQ(ZanboSendInfoScript::ReportUrl("", "123456", "4321"), "");

    // The shipped settings name no service: nothing is sent.
    engine::ScriptedWebClient web;
    engine::WebClient::SetCurrent(&web);
    ZanboSendInfoScript* reporter =
        engine::GameObject::Create("Zanbo")->AddComponent<ZanboSendInfoScript>();
    EXPECT_EQ(ZanboSendInfoScript::url, "");
    reporter->NewResult();
    runtime.Step(kFrame);
    EXPECT_TRUE(web.urls().empty());
    EXPECT_TRUE(Logged("no address configured"));
}

TEST_F(PartnerTest, TheInstallReportIsOneGetAgainstTheServiceAndItsAnswerIsLogged) {
    engine::test::LocalHttpServer server(engine::test::LocalHttpServer::Mode::Answer, 200,
                                         "success=true");
    engine::CurlWebClient web;
    engine::WebClient::SetCurrent(&web);
    Reporter(server.address())->NewResult();
    ASSERT_TRUE(RunUntilLogged("install report: success=true"));
    // Comparing the whole list also proves that one request was made, not several.
    EXPECT_EQ(server.targets(),
              std::vector<std::string>{"/aff_lsr?offer_id=123456&aff_id=4321&adv_sub="});
}

TEST_F(PartnerTest, AReportThatTimesOutIsLoggedAndTheGameGoesOn) {
    engine::test::LocalHttpServer server(engine::test::LocalHttpServer::Mode::Silent);
    engine::CurlWebClient web;
    engine::WebClient::SetCurrent(&web);
    ZanboSendInfoScript* reporter = Reporter(server.address());
    // Well under the eight seconds RunUntilLogged waits, so the client's own timeout ends the
    // request and not the test's limit.
    reporter->timeout = 0.3f;
    reporter->NewResult();
    ASSERT_TRUE(RunUntilLogged("install report failed:"));
    // The first letter is left out so that a capital or a small t both match.
    EXPECT_TRUE(Logged("imed out"));
    EXPECT_EQ(server.targets().size(), 1u);
    runtime.Step(kFrame);  // still running
    EXPECT_TRUE(reporter->isActiveAndEnabled());
}

TEST_F(PartnerTest, TheKeyFileChecksOnlyLogWhatTheyFind) {
    engine::CurlWebClient web;
    engine::WebClient::SetCurrent(&web);
    ZanboScript* zanbo = engine::GameObject::Create("Zanbo")->AddComponent<ZanboScript>();

    // No key file has been written yet, so both checks take their failing path. CheckFile may need
    // some frames before it logs, while LoadEncodedFile has logged by the time it returns.
    zanbo->CheckFile();
    ASSERT_TRUE(RunUntilLogged("Can't read"));
    zanbo->LoadEncodedFile();
    EXPECT_TRUE(Logged("partner key file cannot be read"));

    const std::string folder = engine::Application::persistentDataPath();
    // Each stream is a temporary that closes at the end of its statement, so the contents are
    // written out before the checks run. CheckFile logs the text it finds; LoadEncodedFile is
    // expected to report that its file can be read.
    std::ofstream(folder + "/zanbokey") << "key-7f3a";
    std::ofstream(folder + "/zanbokey.txt") << "encoded";
    zanbo->CheckFile();
    ASSERT_TRUE(RunUntilLogged("key-7f3a"));
    zanbo->LoadEncodedFile();
    EXPECT_TRUE(Logged("partner key file can be read"));
}

TEST_F(PartnerTest, ObjectsShowOrHideByThePlatformTheyAreFor) {
    using Platform = PartnerSettings::Platform;
    using OS = OSHiderScript::visible;
    struct Case {
        Platform platform;
        OS os;
        bool shown;
    };
    // An inactive object never runs its hider, so every object starts shown; "amazon" on the
    // Android family is the one left as it is.
    const Case cases[] = {
        {Platform::Android, OS::Android, true}, {Platform::Android, OS::iOS, false},
        {Platform::Android, OS::amazon, true},  {Platform::iOS, OS::iOS, true},
        {Platform::iOS, OS::Android, false},    {Platform::iOS, OS::amazon, false},
        {Platform::amazon, OS::Android, true},  {Platform::amazon, OS::iOS, false},
    };
    // The amazon platform counts as part of the Android family: it shows Android objects and hides
    // iOS ones. An object marked amazon is hidden on iOS.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.platform) << " " << static_cast<int>(c.os));
        PartnerSettings settings;
        settings.platform = c.platform;
        PartnerSettings::Set(settings);
        engine::GameObject* object = engine::GameObject::Create("Badge");
        // OS is assigned after the component was added, so the hider has to decide on its first
        // frame; deciding inside AddComponent would miss the value.
        object->AddComponent<OSHiderScript>()->OS = c.os;
        EXPECT_TRUE(object->activeSelf());  // nothing before the first frame
        runtime.Step(kFrame);
        EXPECT_EQ(object->activeSelf(), c.shown);
        engine::Destroy(object);
        runtime.Step(kFrame);
    }
}

TEST_F(PartnerTest, TheVideoOfferGoesOnceLevelThreeIsOpen) {
    // No frame runs here: HideVideoScript decides while it is being added, so the preference must
    // be stored first. With 0 the offer stays active, with 1 it goes inactive.
    for (const int open : {0, 1}) {
        engine::PlayerPrefs::SetInt("unlock_level_3", open);
        engine::GameObject* offer = engine::GameObject::Create("VideoOffer");
        offer->AddComponent<HideVideoScript>();
        EXPECT_EQ(offer->activeSelf(), open == 0) << open;
    }
}

TEST_F(PartnerTest, TheSettingsFileGivesThePlatformAndTheDealOrTheDefaults) {
    const std::string folder = engine::Application::persistentDataPath();
    // A missing file gives the defaults instead of an error.
    const PartnerSettings none = PartnerSettings::Read(folder + "/missing.json");
    EXPECT_EQ(none.platform, PartnerSettings::Platform::Android);
    EXPECT_EQ(none.reportAddress, "");

    std::ofstream(folder + "/deal.json")
        << R"({"platform": "iOS", "installReport": {"address": "https://t.example",
               "offer_id": "123456", "aff_id": "4321"}})";
    const PartnerSettings deal = PartnerSettings::Read(folder + "/deal.json");
    EXPECT_EQ(deal.platform, PartnerSettings::Platform::iOS);
    EXPECT_EQ(deal.reportAddress, "https://t.example");
    EXPECT_EQ(deal.offerId, "123456");
    EXPECT_EQ(deal.affId, "4321");

    // Text that does not parse leaves the report address at its default as well, but also leaves a
    // log line.
    std::ofstream(folder + "/bad.json") << "{ not json";
    EXPECT_EQ(PartnerSettings::Read(folder + "/bad.json").reportAddress, "");
    EXPECT_TRUE(Logged("partner settings:"));

    // What ships: the Android family, no report.
    PartnerSettings::Reload();
    EXPECT_EQ(PartnerSettings::Current().platform, PartnerSettings::Platform::Android);
    EXPECT_EQ(PartnerSettings::Current().reportAddress, "");
}

}  // namespace
}  // namespace game
