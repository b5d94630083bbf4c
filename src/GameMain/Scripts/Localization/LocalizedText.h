// The text of a localization key for records that show text: looked up on every read, so a
// change of language shows at once. The table keys live in the framework's dictionary.
#pragma once
#include <string>

namespace Quillo {

// The dictionary's text for key; the key itself when no localization component exists yet.
std::string LocalizedText(const std::string& key);

}  // namespace Quillo
