// Where the player record is kept: entry "userData" of the save file "player.es3".
#pragma once
#include "GameMain/Scripts/Data/Player/UserData.h"
#include "Platform/SaveGame.h"

namespace Quillo {

class UserDataFile {
public:
    static constexpr const char* FileName = "player.es3";
    static constexpr const char* EntryName = "userData";

    // Replaces record with the stored one; record is left as it is when nothing usable is stored.
    // Fields missing from the stored record take the defaults of UserData().
    static Platform::SaveGame::LoadOutcome Load(UserData& record);
    static bool Save(const UserData& record);
};

}  // namespace Quillo
