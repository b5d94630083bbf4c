// The localization package over the shipped dictionaries and over broken ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Platform/LocalizationPackage.h"

namespace {
using Platform::LocalizationPackage;
using Platform::PackageLanguage;

class LocalizationPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Device::SetContentRoot(QUILLO_CONTENT_DIR);
        LocalizationPackage::SetCurrentLanguage(PackageLanguage::English);
        // The language and the content root are shared by the whole process. Reset follows the
        // change of root so that the next lookup reads from the new place and not from texts
        // loaded earlier.
        LocalizationPackage::Reset();
    }
    void TearDown() override {
        Engine::Device::SetContentRoot(QUILLO_CONTENT_DIR);
        LocalizationPackage::SetCurrentLanguage(PackageLanguage::English);
        LocalizationPackage::Reset();
        // dir is set only by tests that write their own dictionary; the shipped content is left
        // alone.
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    void UseDictionary(const std::string& language, const std::string& text) {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        dir = std::filesystem::temp_directory_path() / ("quillo_lp_" + std::to_string(getpid()));
        const auto file = dir / ("Assets/GameMain/Localization/" + language + "/Dictionaries/Content.json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the package looks for it.
        std::ofstream(file) << text;
        Engine::Device::SetContentRoot(dir.string());
        LocalizationPackage::Reset();
    }
    std::filesystem::path dir;
};

TEST_F(LocalizationPackageTest, TextsFollowTheCurrentLanguage) {
    const std::string english = LocalizationPackage::GetText("Unit_Name_10101");
    EXPECT_EQ(english, "Clubman");
    // No Reset is needed here: the next lookup already uses the new language.
    LocalizationPackage::SetCurrentLanguage(PackageLanguage::Portuguese);
    const std::string portuguese = LocalizationPackage::GetText("Unit_Name_10101");
    EXPECT_TRUE(LocalizationPackage::HasWord("Unit_Name_10101"));
    EXPECT_NE(portuguese, english);
    EXPECT_FALSE(portuguese.empty());
    // A word the dictionary lacks shows its name; a language without texts shows names too.
    EXPECT_EQ(LocalizationPackage::GetText("No_Such_Word"), "No_Such_Word");
    LocalizationPackage::SetCurrentLanguage(PackageLanguage::ChineseSimplified);
    EXPECT_EQ(LocalizationPackage::GetText("Unit_Name_10101"), "Unit_Name_10101");
}

TEST_F(LocalizationPackageTest, WordsById) {
    UseDictionary(
        "English",
        R"([{"language":"English","ids":{"464":"Ad_Not_Ready"},"dic":{"Ad_Not_Ready":"Not ready","7":"Seven"}},)"
        R"({"language":"Portuguese","dic":{"Ad_Not_Ready":"Não"}}])");
    // Number 464 is mapped by "ids" to Ad_Not_Ready, whose text is then returned. 7 has no such
    // entry but is itself a key in "dic", and 8 is in neither, so its digits are shown. The
    // Portuguese block in the same file must not override the English text.
    EXPECT_EQ(LocalizationPackage::GetText(464), "Not ready");
    EXPECT_EQ(LocalizationPackage::GetText(7), "Seven");
    EXPECT_EQ(LocalizationPackage::GetText(8), "8");
    EXPECT_EQ(LocalizationPackage::GetText("Ad_Not_Ready"), "Not ready");
}

TEST_F(LocalizationPackageTest, ABrokenDictionaryLeavesNamesAndAWarning) {
    // The text breaks off in the middle of an object, so it can't be parsed.
    UseDictionary("English", "[{\"language\":\"English\",\"dic\":{\"A\":");
    // Capturing starts after UseDictionary, and the warning is still caught: the file is read by
    // the first lookup, not by Reset. The lookup then falls back to the name.
    Engine::LogCapture logs;
    EXPECT_EQ(LocalizationPackage::GetText("A"), "A");
    EXPECT_TRUE(logs.Contains("Localization package can not read"));
}

}  // namespace
