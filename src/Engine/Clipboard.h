// The system clipboard for plain text. With no window (headless runs, tests) it is a text kept
// in the process, so the same code runs everywhere.
#pragma once
#include <string>

namespace Engine {

class Clipboard {
public:
    static void SetText(const std::string& utf8);
    static std::string GetText();
};

}  // namespace Engine
