/*
 * Maps each login type to its name; a value outside the enum, possible through a cast, falls back
 * to DEVICE.
 */
#include "ParloomSDK/bean/ServiceRecords.h"

namespace Parloom {

const char* ToText(LOGIN_TYPE type) {
    switch (type) {
        case LOGIN_TYPE::DEVICE:
            return "DEVICE";
        case LOGIN_TYPE::FACEBOOK:
            return "FACEBOOK";
        case LOGIN_TYPE::GOOGLE_PLAY:
            return "GOOGLE_PLAY";
        case LOGIN_TYPE::GAME_CENTER:
            return "GAME_CENTER";
    }
    return "DEVICE";
}

}  // namespace Parloom
