/*
 * Looks up localized text by word name or by number in a JSON dictionary for the current language.
 * Lookups take g_mutex and go through Current, which loads the dictionary on first use and keeps
 * it until the language changes or Reset is called. The language is a separate atomic, so setting
 * it needs no lock and takes effect at the next lookup. A number is first turned into a word name
 * through ids, then looked up in words. Whatever is not found comes back as its own key.
 */
#include "Platform/LocalizationPackage.h"

#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/JsonReader.h"

namespace Platform {
namespace {

std::atomic<PackageLanguage> g_language{PackageLanguage::English};

struct Texts {
    // True once a load was tried, even a failed one; the maps may then be empty.
    bool loaded = false;
    PackageLanguage language = PackageLanguage::Unknown;
    std::map<std::string, std::string> words;
    std::map<int, std::string> ids;
};

// Guards g_texts. Current does not lock it itself, so callers must hold it for as long as they use
// the returned reference.
std::mutex g_mutex;
Texts g_texts;

// Reads the current language's file once per language; a missing or broken file leaves the
// package without texts for it (and says so), never without a game.
const Texts& Current() {
    // Read once, so the cache check, the path and the stored language agree even if another thread
    // changes the language meanwhile.
    const PackageLanguage language = g_language.load();
    if (g_texts.loaded && g_texts.language == language) return g_texts;
    g_texts = Texts{};
    // Set before reading, so a missing or broken file is not read again, nor its warning repeated,
    // at each lookup.
    g_texts.loaded = true;
    g_texts.language = language;
    if (!LocalizationPackage::IsKnown(static_cast<int>(language))) return g_texts;
    std::string root = Engine::Device::ContentRoot();
    if (!root.empty() && root.back() != '/') root += '/';
    const std::string path = root + LocalizationPackage::DictionaryAsset(language);
    const auto text = GameFramework::AtomicFile::ReadAll(path);
    if (!text) {
        Engine::Debug::LogWarning("Localization package has no dictionary for " +
                                  LocalizationPackage::LanguageName(language) + " at '" + path + "'.");
        return g_texts;
    }
    try {
        const std::string name = LocalizationPackage::LanguageName(language);
        auto parsed = GameFramework::JsonReader::Parse(*text, std::numeric_limits<size_t>::max());
        if (!parsed) throw std::runtime_error("it is not JSON or is nested too deeply");
        const auto& doc = *parsed;
        for (const auto& entry : doc) {
            // Entries for other languages are skipped; several entries for the same language are
            // merged.
            if (!entry.is_object() || entry.value("language", std::string()) != name) continue;
            if (auto dic = entry.find("dic"); dic != entry.end() && dic->is_object()) {
                // emplace keeps the first text when a later entry repeats a word.
                for (const auto& [k, v] : dic->items())
                    if (v.is_string()) g_texts.words.emplace(k, v.get<std::string>());
            }
            if (auto ids = entry.find("ids"); ids != entry.end() && ids->is_object()) {
                for (const auto& [k, v] : ids->items()) {
                    if (!v.is_string()) continue;
                    try {
                        // std::stoi throws for a key that is no number or exceeds int; the inner
                        // catch then skips just that pair instead of giving up the whole file.
                        g_texts.ids.emplace(std::stoi(k), v.get<std::string>());
                    } catch (const std::exception&) {
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("Localization package can not read '" + path + "': " + e.what());
        // An error midway leaves no half-filled dictionary: all words and ids go, and lookups
        // return their keys.
        g_texts.words.clear();
        g_texts.ids.clear();
    }
    return g_texts;
}

}  // namespace

PackageLanguage LocalizationPackage::CurrentLanguage() {
    return g_language.load();
}
void LocalizationPackage::SetCurrentLanguage(PackageLanguage language) {
    // Only stores the value; the old texts stay in memory until a lookup notices the mismatch.
    g_language.store(language);
}

bool LocalizationPackage::IsKnown(int n) {
    // Current asks this before touching the disk, so any other number gets empty texts without a
    // file read or a warning.
    return n == 10 || n == 28 || n == 40;
}

std::string LocalizationPackage::LanguageName(PackageLanguage language) {
    switch (language) {
        case PackageLanguage::English:
            return "English";
        case PackageLanguage::Portuguese:
            return "Portuguese";
        case PackageLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case PackageLanguage::Unknown:
            return "Unknown";
    }
    // Reached for values outside the named ones, which use their number as the name.
    return std::to_string(static_cast<int>(language));
}

std::string LocalizationPackage::DictionaryAsset(PackageLanguage language) {
    return "Assets/GameMain/Localization/" + LanguageName(language) + "/Dictionaries/Content.json";
}

std::string LocalizationPackage::GetText(const std::string& wordName) {
    std::lock_guard lock(g_mutex);
    const Texts& t = Current();
    auto it = t.words.find(wordName);
    // Returned by value, so the text stays valid after the lock is released and the cache is
    // replaced.
    return it == t.words.end() ? wordName : it->second;
}

std::string LocalizationPackage::GetText(int wordId) {
    std::lock_guard lock(g_mutex);
    const Texts& t = Current();
    const std::string decimal = std::to_string(wordId);
    auto id = t.ids.find(wordId);
    // If ids maps 7 to "Start", "Start" is looked up in words; without that id, "7" itself is
    // tried as a word name. decimal is a named local so that this reference stays valid.
    const std::string& name = id == t.ids.end() ? decimal : id->second;
    auto it = t.words.find(name);
    return it == t.words.end() ? name : it->second;
}

bool LocalizationPackage::HasWord(const std::string& wordName) {
    std::lock_guard lock(g_mutex);
    // Tells a missing word from one whose text equals its key, which GetText cannot.
    return Current().words.contains(wordName);
}

void LocalizationPackage::Reset() {
    std::lock_guard lock(g_mutex);
    // Clears loaded as well, so the next lookup reads the file again; the chosen language is kept.
    g_texts = Texts{};
}

}  // namespace Platform
