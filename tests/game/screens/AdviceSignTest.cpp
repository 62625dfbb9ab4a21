/*
 * Checks the advice signs: which hint a sign writes, how wide its label becomes, and when the
 * character and its speech bubble appear. The width follows the number of characters a reader
 * sees, so the counting function is tested first, on text where bytes, code points and visible
 * characters differ. The text tests choose a language, build a sign and read its label at once.
 * The appearance tests call the visibility callbacks by hand and run game time to just before and
 * just after the moment something is due.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/i18n/TextLength.h"
#include "game/screens/BenardVisibleScript.h"
#include "game/screens/BernardScript.h"
#include "tests/game/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using Advice = BernardScript::advice;

TEST(TextLengthTest, CountsWhatTheReaderSeesNotBytes) {
    struct Case {
        const char* text;
        int graphemes;
    };
    // The Russian word is 12 bytes for 6 letters. The accented case has 4 code points but reads as
    // 3 characters, and the flag has 2 code points but reads as 1, so counting code points would
    // fail as well.
    const Case cases[] = {
        {"", 0},
        {"HELLO", 5},
        {"ПРИВЕТ", 6},
        {"مرحبا", 5},
        // e and a combining acute accent, and a flag of two regional indicators.
        {"e\u0301t\u00e9", 3},
        {"\U0001F1EB\U0001F1F7", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLength::Graphemes(c.text), c.graphemes) << c.text;
    }
    // Devanagari vowel signs join their consonants: fewer characters than its 6 code points.
    EXPECT_LT(TextLength::Graphemes("नमस्ते"), 6);
    // Bounds instead of an exact number: segmentation that splits the conjunct in the middle gives
    // 4, segmentation that keeps it whole gives 3, and both pass.
    EXPECT_GT(TextLength::Graphemes("नमस्ते"), 1);
}

// One advice sign in a world of its own: the character, the bubble and its label.
class AdviceSign : public test::ScreensWorld {
protected:
    // Fills in the label and the advice while the object is inactive, because the text is written
    // when it is switched on. `text` then points at the newest sign, which is the one Size()
    // measures.
    BernardScript* Sign(Advice advice) {
        engine::GameObject* root = engine::GameObject::Create("sign");
        root->SetActive(false);
        engine::GameObject* label = engine::GameObject::Create("text", root);
        label->AddComponent<engine::RectTransform>();
        text = label->AddComponent<engine::Text>();
        auto* sign = root->AddComponent<BernardScript>();
        sign->valueText = text;
        sign->myAdvice = advice;
        root->SetActive(true);
        return sign;
    }
    glm::vec2 Size() const { return text->GetComponent<engine::RectTransform>()->sizeDelta; }

    engine::Text* text = nullptr;
};

TEST_F(AdviceSign, ShowsItsHintInCapitalsSizedByItsCharactersInEveryScript) {
    struct Case {
        const char* language;
        Advice advice;
        // Written in letters of more than one byte.
        bool wide;
    };
    const Case cases[] = {{"English", Advice::hello, false},  {"English", Advice::tutoplane, false},
                          {"Russian", Advice::monster, true}, {"Arabic", Advice::wall, true},
                          {"Hindi", Advice::twice, true},     {"Japanese", Advice::done, true}};
    for (const Case& c : cases) {
        // Must come before Sign: the label is filled during activation, in the language chosen by
        // then.
        LanguageScript().ChooseLanguage(c.language);
        Sign(c.advice);
        const std::string expected = LanguageScript::get_string(BernardScript::EntryOf(c.advice));
        // With an empty entry a blank label of width 0 would satisfy the comparisons below.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(text->text, expected) << c.language;
        EXPECT_EQ(Size(),
                  glm::vec2(static_cast<float>(TextLength::Graphemes(expected)) * 34.0f, 123.0f))
            << c.language;
        if (c.wide) {
            // Counted by bytes it would be two or three times as wide.
            EXPECT_LT(Size().x * 1.5f, static_cast<float>(expected.size()) * 34.0f) << c.language;
        }
    }
    LanguageScript().ChooseLanguage("English");
    Sign(Advice::hello);
    EXPECT_EQ(text->text, "HELLO");
    // Five characters at 34 units each give 170; the height stays 123 whatever the text.
    EXPECT_EQ(Size(), glm::vec2(170.0f, 123.0f));
}

TEST_F(AdviceSign, AnAdviceOutsideTheListShowsNothing) {
    LanguageScript().ChooseLanguage("English");
    // 12 has no entry, so the label stays empty, and zero characters times 34 give a width of 0.
    Sign(static_cast<Advice>(12));
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(Size().x, 0.0f);
    EXPECT_EQ(BernardScript::EntryOf(Advice::done), 105);
}

// The appearance on screen, with the shipped character and bubble animations.
class AdviceAppearance : public test::ScreensWorld {
protected:
    void SetUp() override {
        engine::GameObject* character = engine::GameObject::Create("bernard");
        body = character->AddComponent<engine::Animator>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them.
        ASSERT_TRUE(body->SetController("bernard"));
        engine::GameObject* chat = engine::GameObject::Create("chat");
        bubble = chat->AddComponent<engine::Animator>();
        ASSERT_TRUE(bubble->SetController("chatBubble"));
        visible = character->AddComponent<BenardVisibleScript>();
        visible->myAnimator = body;
        visible->imageAnim = bubble;
        // One frame passes before a test reports the character as visible, so the animators have
        // been stepped once.
        Frames(1);
    }

    engine::Animator* body = nullptr;
    engine::Animator* bubble = nullptr;
    BenardVisibleScript* visible = nullptr;
};

TEST_F(AdviceAppearance, EmergesThreeSecondsAfterComingOnScreenAndSpeaksASecondLater) {
    const double seen = engine::Time::time();
    visible->OnBecameVisible();
    // The checks sit 0.05 s either side of the due times: the character at 3 s, the bubble at 4 s.
    RunUntil(seen + 2.95);
    EXPECT_TRUE(body->IsInState("Hidden"));
    RunUntil(seen + 3.05);
    EXPECT_TRUE(body->IsInState("Emergence"));
    EXPECT_TRUE(bubble->IsInState("hideChat"));
    RunUntil(seen + 4.05);
    EXPECT_TRUE(bubble->IsInState("popChat"));

    visible->OnBecameInvisible();
    // No frame is run after the callback, so both animators must have changed state within the
    // call itself.
    EXPECT_TRUE(body->IsInState("Disappearance"));
    EXPECT_TRUE(bubble->IsInState("hideChat"));
}

TEST_F(AdviceAppearance, BackOnScreenBeforeItAppearedItWaitsTheFullThreeSecondsAgain) {
    const double seen = engine::Time::time();
    visible->OnBecameVisible();
    RunUntil(seen + 2.0);
    visible->OnBecameInvisible();
    RunUntil(seen + 2.5);
    visible->OnBecameVisible();
    // The second sighting at 2.5 s puts the appearance at 5.5 s. The first wait would have ended
    // at 3 s, so these two checks show that it was replaced.
    RunUntil(seen + 5.45);
    EXPECT_FALSE(body->IsInState("Emergence")) << "the first wait was dropped";
    RunUntil(seen + 5.55);
    EXPECT_TRUE(body->IsInState("Emergence"));
}

TEST_F(AdviceAppearance, LeavingTheScreenDoesNotCancelAPendingAppearance) {
    const double seen = engine::Time::time();
    visible->OnBecameVisible();
    RunUntil(seen + 1.0);
    // Leaving plays the disappearance but keeps the timer, so the character still emerges 3 s
    // after it was seen. In the test before this one it is coming back that starts the wait again.
    visible->OnBecameInvisible();
    EXPECT_TRUE(body->IsInState("Disappearance"));
    RunUntil(seen + 3.05);
    EXPECT_TRUE(body->IsInState("Emergence"));
}

}  // namespace
}  // namespace game
