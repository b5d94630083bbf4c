// The localization package's dictionary files under libFuzzer: any file gives words or none.
#include <cstdint>

#include "FuzzSupport.h"
#include "Platform/LocalizationPackage.h"

// Each input replaces the English dictionary asset below a scratch content root, then the package
// is reset, switched to English and asked for words by key and by number.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = FuzzSupport::ScratchDir("locpackage");
    using Platform::LocalizationPackage;
    // The static initializer runs once per process, so later inputs change only the file below
    // this root.
    static const bool rooted = (Engine::Device::SetContentRoot(dir.string()), true);
    (void)rooted;
    const auto file = dir / LocalizationPackage::DictionaryAsset(Platform::PackageLanguage::English);
    std::filesystem::create_directories(file.parent_path());
    FuzzSupport::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    LocalizationPackage::Reset();
    LocalizationPackage::SetCurrentLanguage(Platform::PackageLanguage::English);
    (void)LocalizationPackage::GetText("Task_Desc_1");
    (void)LocalizationPackage::GetText(1);
    (void)LocalizationPackage::HasWord("a");
    return 0;
}
