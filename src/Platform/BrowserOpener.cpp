/*
 * Checks a web address, then passes it to a replacement opener if one is set, or else to SDL. The
 * check comes first, so a replacement never receives a refused address.
 */
#include "Platform/BrowserOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "Engine/Debug.h"

namespace Platform {
namespace {
BrowserOpener::Opener& Current() {
    static BrowserOpener::Opener o;
    return o;
}

// Only s is lowercased, so prefix must already be lowercase to match.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool BrowserOpener::IsSafeWebAddress(const std::string& url) {
    size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/') return false;  // no host
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes above 0x7f could be negative and count as control
        // characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\';
    });
}

bool BrowserOpener::OpenURL(const std::string& url) {
    if (!IsSafeWebAddress(url)) {
        Engine::Debug::LogWarning("Refused to open '" + url + "': only http and https web addresses are opened.");
        return false;
    }
    if (Current()) return Current()(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Engine::Debug::LogWarning("Can not open '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

void BrowserOpener::SetOpener(Opener opener) {
    Current() = std::move(opener);
}

}  // namespace Platform
