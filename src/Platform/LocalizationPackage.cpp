#include "Platform/LocalizationPackage.h"

#include <atomic>

namespace Platform {
namespace {
std::atomic<PackageLanguage> g_language{PackageLanguage::English};
}

PackageLanguage LocalizationPackage::CurrentLanguage() { return g_language.load(); }
void LocalizationPackage::SetCurrentLanguage(PackageLanguage language) { g_language.store(language); }

bool LocalizationPackage::IsKnown(int n) { return n == 10 || n == 28 || n == 40; }

std::string LocalizationPackage::LanguageName(PackageLanguage language) {
    switch (language) {
        case PackageLanguage::English: return "English";
        case PackageLanguage::Portuguese: return "Portuguese";
        case PackageLanguage::ChineseSimplified: return "ChineseSimplified";
        case PackageLanguage::Unknown: return "Unknown";
    }
    return std::to_string(static_cast<int>(language));
}

}  // namespace Platform
