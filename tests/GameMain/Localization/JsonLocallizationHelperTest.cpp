// The dictionary parse: only the current language's pairs, the first refused key stops it, and
// a text that is not a dictionary is reported false with the exception's text; and the two labels.
#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "Engine/UI/Text.h"
#include "Framework/GameFrameworkModule.h"
#include "Framework/Localization/LocalizationManager.h"
#include "GameMain/Scripts/Localization/JsonLocallizationHelper.h"
#include "GameMain/Scripts/UI/UIComponent/LocalizeText.h"
#include "GameMain/Scripts/UI/UIComponent/TextAddListener.h"
#include "support/EngineFixture.h"
#include "support/GameEntryFixture.h"

namespace {

using GameFramework::Language;
using GameFramework::LocalizationManager;

// One row of the parse table: the text, the expected return value, and the keys that must or must
// not be in the dictionary afterwards.
struct Case {
    const char* name;
    const char* text;
    bool result;
    std::vector<std::pair<const char*, const char*>> present;
    std::vector<const char*> absent;
    // Part of the expected log message. Null skips the check; it does not demand an empty log.
    const char* warning;
};

class JsonLocallizationHelperTest : public TestSupport::EngineTest {};

TEST_F(JsonLocallizationHelperTest, ParseRules) {
    // In the repeated key row the first record stores A=1 and B=2. The second stores C=3, is
    // refused at B, and stops before D, so B keeps 2 and D is missing. Pairs added before a
    // failure are not rolled back, as the row without dic shows too: A stays although the result
    // is false.
    const std::vector<Case> cases = {
        {"current language only",
         R"([{"language":"Portuguese","dic":{"A":"a-pt"}},{"language":"English","dic":{"A":"a-en","B":"b-en"}}])",
         true,
         {{"A", "a-en"}, {"B", "b-en"}},
         {},
         nullptr},
        {"empty list", "[]", true, {}, {"A"}, nullptr},
        {"no entry of the language", R"([{"language":"Portuguese","dic":{"A":"a"}}])", true, {}, {"A"}, nullptr},
        {"language names are exact", R"([{"language":"english","dic":{"A":"a"}}])", true, {}, {"A"}, nullptr},
        {"a repeated key stops at once",
         R"([{"language":"English","dic":{"A":"1","B":"2"}},{"language":"English","dic":{"C":"3","B":"again","D":"4"}}])",
         false,
         {{"A", "1"}, {"B", "2"}, {"C", "3"}},
         {"D"},
         "Can not add raw string with key 'B' which may be invalid or duplicate."},
        {"not JSON", "{not json", false, {}, {"A"}, "Can not parse dictionary data with exception '"},
        {"not a list", R"({"language":"English"})", false, {}, {}, "Can not parse dictionary data with exception '"},
        {"entry without dic: earlier pairs stay",
         R"([{"language":"English","dic":{"A":"1"}},{"language":"English"}])",
         false,
         {{"A", "1"}},
         {},
         "Can not parse dictionary data with exception '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each row keeps keys of an earlier row from counting as duplicates or
        // as present. The language is set before the parse because it decides which records are
        // taken.
        LocalizationManager manager;
        manager.SetLanguage(Language::English);
        Engine::LogCapture logs;
        Quillo::JsonLocallizationHelper helper;
        EXPECT_EQ(helper.ParseData(manager, c.text, nullptr), c.result);
        for (auto& [k, v] : c.present) EXPECT_EQ(manager.GetRawString(k), v) << k;
        for (auto* k : c.absent) EXPECT_FALSE(manager.HasRawString(k)) << k;
        if (c.warning) {
            EXPECT_TRUE(logs.Contains(c.warning));
        }
    }
}

}  // namespace

// The two label components over the framework's dictionary.

namespace {

class LocalizeTextTest : public TestSupport::GameEntryTest {};

TEST_F(LocalizeTextTest, ReenablingShowsTheTextOfTheNewLanguage) {
    auto* localization = Quillo::GameEntry::Localization();
    localization->SetLanguage(Language::English);
    // The helper understands this JSON form, so it is set before the first ParseData.
    localization->SetLocalizationHelper(std::make_unique<Quillo::JsonLocallizationHelper>());
    const std::string text =
        R"([{"language":"English","dic":{"Hi":"Hello"}},{"language":"Portuguese","dic":{"Hi":"Olá"}}])";
    ASSERT_TRUE(localization->ParseData(text));

    auto* obj = Engine::GameObject::Create("Label");
    // The label looks up its text when it is enabled. The object stays inactive until
    // dictionaryKey is set, or the lookup would run without the key.
    obj->SetActive(false);
    auto* label = obj->AddComponent<Engine::Text>();
    obj->AddComponent<Quillo::LocalizeText>()->dictionaryKey = "Hi";
    obj->SetActive(true);
    EXPECT_EQ(label->text(), "Hello");

    obj->SetActive(false);
    // Changing the language while the label is disabled leaves the old text on it; the new one
    // appears at the next enable.
    localization->SetLanguage(Language::Portuguese);
    // "Hi" is already stored from the English parse. Without this removal the second parse would
    // meet it as a duplicate and return false.
    localization->RemoveAllRawStrings();
    ASSERT_TRUE(localization->ParseData(text));
    obj->SetActive(true);
    EXPECT_EQ(label->text(), "Olá");

    // The listener writes to the text on its own object, and the given string replaces the
    // translated one as it stands.
    obj->AddComponent<Quillo::TextAddListener>()->UpdateText("42");
    EXPECT_EQ(label->text(), "42");
}

}  // namespace
