// The localization package: texts by word id, and the current language as the package's number
// (English 10, Portuguese 28, ChineseSimplified 40).
#pragma once
#include <string>

namespace Platform {

enum class PackageLanguage : int { Unknown = 0, English = 10, Portuguese = 28, ChineseSimplified = 40 };

class LocalizationPackage {
public:
    static PackageLanguage CurrentLanguage();
    static void SetCurrentLanguage(PackageLanguage language);
    // Whether the package has texts for that number.
    static bool IsKnown(int languageNumber);
    // The enumeration name ("Portuguese"); the number itself for one the package does not know.
    static std::string LanguageName(PackageLanguage language);
};

}  // namespace Platform
