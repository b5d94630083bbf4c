// The text of a localization key for records that show text: looked up on every read, so a
// change of language shows at once. Table words live in the localization package; the
// framework's dictionary holds only what the dictionary texts add (dialogue lines among them).
#pragma once
#include <string>

namespace Quillo {

// The localization package's text of a word in its current language (the word itself when the
// package has none).
std::string LocalizedText(const std::string& key);

// The framework dictionary's string of a key; the key itself when no localization component exists yet.
std::string DictionaryText(const std::string& key);

}  // namespace Quillo
