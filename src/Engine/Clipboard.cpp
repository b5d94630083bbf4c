/*
 * Text goes to SDL's clipboard while its video subsystem is up; a process-local copy is written
 * every time and read when video is down.
 */
#include "Engine/Clipboard.h"

#include <SDL.h>

namespace Engine {
namespace {
std::string& Local() {
    static std::string text;
    return text;
}
bool SystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void Clipboard::SetText(const std::string& utf8) {
    Local() = utf8;
    if (SystemClipboard()) SDL_SetClipboardText(utf8.c_str());
}

std::string Clipboard::GetText() {
    if (!SystemClipboard()) return Local();
    // SDL allocates this string, so it is copied and then released with SDL_free.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace Engine
