// Every text lookup the code makes with a literal key names a word that both languages have:
// package lookups in the package dictionaries, framework lookups in the default dictionary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace {
namespace fs = std::filesystem;

const fs::path kRoot = fs::path(QUILLO_TEST_DATA_DIR).parent_path().parent_path();

// language -> its words, from a dictionary file of [{"language", "dic"}] records.
std::map<std::string, std::set<std::string>> Words(const fs::path& file) {
    std::map<std::string, std::set<std::string>> out;
    std::ifstream in(file);
    const auto doc = nlohmann::json::parse(in);
    for (const auto& entry : doc)
        for (const auto& [key, text] : entry.at("dic").items())
            out[entry.at("language").get<std::string>()].insert(key);
    return out;
}

// Literal keys passed to the lookups the pattern names, with the file that makes the lookup.
std::map<std::string, std::string> LiteralKeys(const std::regex& pattern) {
    std::map<std::string, std::string> keys;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "src")) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            keys.emplace((*it)[1].str(), e.path().filename().string());
    }
    return keys;
}

TEST(LiteralTextKeysTest, PackageLookupsNameWordsOfBothLanguages) {
    const fs::path dictionaries = kRoot / "Assets/GameMain/Localization";
    auto english = Words(dictionaries / "English/Dictionaries/Content.json")["English"];
    auto portuguese = Words(dictionaries / "Portuguese/Dictionaries/Content.json")["Portuguese"];
    const auto keys =
        LiteralKeys(std::regex(R"((?:LocalizedText|Localize|LocalizationPackage::GetText|HasWord)\(\s*"([^"]+)\")"));
    EXPECT_TRUE(keys.count("UIShopForm_ad_not_ready_info_ad_not_ready_text"));
    for (const auto& [key, file] : keys) {
        EXPECT_TRUE(english.count(key)) << key << " (" << file << ") has no English text";
        EXPECT_TRUE(portuguese.count(key)) << key << " (" << file << ") has no Portuguese text";
    }
}

TEST(LiteralTextKeysTest, FrameworkDictionaryLookupsNameWordsOfBothLanguages) {
    auto words = Words(kRoot / "Assets/GameMain/Localization/DefaultDictionary.json");
    const auto keys =
        LiteralKeys(std::regex(R"((?:DictionaryText|[Ll]ocalization(?:\(\))?->GetString)\(\s*"([^"]+)\")"));
    for (const auto& [key, file] : keys) {
        EXPECT_TRUE(words["English"].count(key)) << key << " (" << file << ") has no English text";
        EXPECT_TRUE(words["Portuguese"].count(key)) << key << " (" << file << ") has no Portuguese text";
    }
}

}  // namespace
