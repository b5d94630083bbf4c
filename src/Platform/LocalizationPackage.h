// The localization package: the current language as the package's number (English 10,
// Portuguese 28, ChineseSimplified 40) and the texts of that language by word name and word id,
// read from "Assets/GameMain/Localization/<Language>/Dictionaries/Content.json" under the content root.
#pragma once
#include <string>

namespace Platform {

enum class PackageLanguage : int { Unknown = 0, English = 10, Portuguese = 28, ChineseSimplified = 40 };

class LocalizationPackage {
public:
    static PackageLanguage CurrentLanguage();
    // Texts follow at the next look-up.
    static void SetCurrentLanguage(PackageLanguage language);
    // Whether the package has texts for that number.
    static bool IsKnown(int languageNumber);
    // The enumeration name ("Portuguese"); the number itself for one the package does not know.
    static std::string LanguageName(PackageLanguage language);

    // The text of a word in the current language; the word name itself when the dictionary has none,
    // so a missing text is visible but readable.
    static std::string GetText(const std::string& wordName);
    // A word by id: the dictionary's "ids" map names the word; an id it does not name is looked up
    // as the word of that decimal text. An unknown id gives the id as text.
    static std::string GetText(int wordId);
    static bool HasWord(const std::string& wordName);

    // The dictionary file of a language, relative to the content root.
    static std::string DictionaryAsset(PackageLanguage language);
    // Drops what was read, so the next look-up reads the files again (tests change the content root).
    static void Reset();
};

}  // namespace Platform
