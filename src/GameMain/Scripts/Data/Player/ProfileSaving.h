// Saving the profile: the record is written whole as entry "userData" of "player.es3"
// (UserDataFile); every load and save restarts the 10 s autosave countdown, and a failed save
// keeps the profile marked unsaved until a later save works. Reading an older record (fields
// missing or unknown) is UserData's own field list's job.
#pragma once
#include <string>

#include "GameMain/Scripts/Data/Player/ProfileRecord.h"
#include "Platform/SaveGame.h"

namespace Quillo {

class ProfileSaving {
public:
    static constexpr float AutosaveSeconds = 10;

    explicit ProfileSaving(ProfileRecord& record) : record_(record) {}

    void LoadData();
    // False when the record could not be written.
    bool SaveData();
    bool HasUnsavedProgress() const { return unsaved_; }
    static const char* SaveProblemWordKey(Platform::SaveGame::Problem problem);
    std::string TakeSaveNotice();

private:
    ProfileRecord& record_;
    bool unsaved_ = false;
    std::string saveNotice_;
};

}  // namespace Quillo
