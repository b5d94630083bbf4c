// The framework's view of the running application's version.
#pragma once
#include <string>

namespace GameFramework {

class Version {
public:
    // The reference points into the shared record, so a later SetGameVersion changes the text
    // behind it.
    static const std::string& GameVersion() { return Value().text; }
    static int InternalGameVersion() { return Value().number; }
    static void SetGameVersion(std::string text, int internalNumber) { Value() = {std::move(text), internalNumber}; }

private:
    struct V {
        std::string text = "1.0.0";
        int number = 1;
    };
    // Built on first use and shared by all callers; until SetGameVersion runs it reads "1.0.0" and
    // 1.
    static V& Value() {
        static V v;
        return v;
    }
};

}  // namespace GameFramework
