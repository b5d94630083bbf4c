/*
 * Moves the player record between memory and its save entry, leaving the file work to SaveGame and
 * the conversion to UserData.
 */
#include "GameMain/Scripts/Data/Player/UserDataFile.h"

#include "Framework/Log.h"

namespace Quillo {
using Platform::SaveGame;

SaveGame::LoadOutcome UserDataFile::Load(UserData& record) {
    return SaveGame::Load(EntryName, FileName, [&](const SaveGame::Json& entry) {
        // Read into a separate record, because a failed FromJson leaves its target partly filled.
        UserData stored;
        std::string error;
        if (!UserData::FromJson(entry, stored, &error)) {
            GameFramework::Log::Error("Saved player record does not fit: {0}.", error);
            return false;
        }
        record = std::move(stored);
        return true;
    });
}

bool UserDataFile::Save(const UserData& record) {
    return SaveGame::Save(EntryName, record.ToJson(), FileName);
}

}  // namespace Quillo
