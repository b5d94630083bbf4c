// Opens a web address in the system browser. Only http: and https: addresses without spaces or
// control characters are opened (through SDL's URL opener, never a shell); anything else is
// logged and refused. Headless runs and tests replace the opener.
#pragma once
#include <functional>
#include <string>

namespace Platform {

class BrowserOpener {
public:
    // True when the address was handed to the opener.
    static bool OpenURL(const std::string& url);
    static bool IsSafeWebAddress(const std::string& url);
    using Opener = std::function<bool(const std::string& url)>;
    // Null restores the system opener.
    static void SetOpener(Opener opener);
};

}  // namespace Platform
