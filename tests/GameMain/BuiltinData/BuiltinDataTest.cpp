// Built-in texts: build info and the default dictionary, with their failure lines.
#include <gtest/gtest.h>

#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Localization/JsonLocallizationHelper.h"
#include "support/GameEntryFixture.h"

using namespace GameFramework;
using namespace Quillo;

namespace {
class BuiltinDataTest : public TestSupport::GameEntryTest {
protected:
    void SetUp() override {
        GameEntryTest::SetUp();
        builtin = Engine::GameObject::Create("Builtin")->AddComponent<BuiltinDataComponent>();
        // The helper reads the JSON dictionaries and the language chooses the block to take from
        // them, so both are in place before a test calls InitDefaultDictionary.
        GameEntry::Localization()->SetLocalizationHelper(std::make_unique<JsonLocallizationHelper>());
        GameEntry::Localization()->SetLanguage(Language::English);
    }
    BuiltinDataComponent* builtin = nullptr;
};
}  // namespace

TEST_F(BuiltinDataTest, BuildInfoIsParsedOrStaysNullWithItsLogLine) {
    // An empty optional means no text asset at all, which is a different input from an empty
    // string but ends in the same log line. A null log means that no line is checked.
    struct Case {
        std::optional<std::string> text;
        const char* log;
        bool parsed;
    };
    // One component serves all the cases. The good text comes last, so each failing case runs
    // before any build info has been parsed. "null" and "[1,2]" are valid JSON but not objects,
    // and must fail like broken text.
    for (const Case& c :
         {Case{std::nullopt, "Build info can not be found or empty.", false},
          Case{"", "Build info can not be found or empty.", false}, Case{"null", "Parse build info failure.", false},
          Case{"{ not json", "Parse build info failure.", false}, Case{"[1,2]", "Parse build info failure.", false},
          Case{R"({"GameVersion":"2.0","InternalGameVersion":7,"CheckVersionUrl":"http://127.0.0.1/{0}"})", nullptr,
               true}}) {
        // Created anew for each case, so a line logged by an earlier case can not satisfy this
        // one.
        Engine::LogCapture logs;
        builtin->SetBuildInfoTextAsset(c.text);
        builtin->InitBuildInfo();
        EXPECT_EQ(builtin->BuildInfo() != nullptr, c.parsed) << c.text.value_or("(none)");
        if (c.log) {
            EXPECT_TRUE(logs.Contains(c.log)) << c.log;
        }
        if (c.parsed) {
            EXPECT_EQ(builtin->BuildInfo()->InternalGameVersion, 7);
        }
    }
}

TEST_F(BuiltinDataTest, DefaultDictionaryAddsTheCurrentLanguageOnly) {
    auto* loc = GameEntry::Localization();
    Engine::LogCapture logs;
    builtin->SetDefaultDictionaryTextAsset("");
    builtin->InitDefaultDictionary();
    EXPECT_TRUE(logs.Contains("Default dictionary can not be found or empty."));
    EXPECT_EQ(loc->DictionaryCount(), 0);

    builtin->SetDefaultDictionaryTextAsset(
        R"([{"language":"Portuguese","dic":{"A":"a-pt"}},{"language":"English","dic":{"A":"a-en","B":"b-en"}}])");
    builtin->InitDefaultDictionary();
    // A and B from the English block. Had the Portuguese block been read as well, its "A" would
    // have met the same key.
    EXPECT_EQ(loc->DictionaryCount(), 2);
    EXPECT_EQ(loc->GetString("A"), "a-en");
    EXPECT_FALSE(logs.Contains("Parse default dictionary failure."));

    // A key already present is refused and named; so is a text that is not JSON.
    builtin->SetDefaultDictionaryTextAsset(R"([{"language":"English","dic":{"C":"c","A":"again"}}])");
    builtin->InitDefaultDictionary();
    EXPECT_TRUE(logs.Contains("Can not add raw string with key 'A' which may be invalid or duplicate."));
    EXPECT_TRUE(logs.Contains("Parse default dictionary failure."));
    // The refusal of "A" does not undo the rest: "C" stays in the dictionary although the parse is
    // reported as failed.
    EXPECT_EQ(loc->GetString("C"), "c");
    // The failure line of the previous step is still captured; without clearing it, the last check
    // would pass whatever this text did.
    logs.Clear();
    builtin->SetDefaultDictionaryTextAsset("{oops");
    builtin->InitDefaultDictionary();
    EXPECT_TRUE(logs.Contains("Can not parse dictionary data with exception"));
    EXPECT_TRUE(logs.Contains("Parse default dictionary failure."));
}
