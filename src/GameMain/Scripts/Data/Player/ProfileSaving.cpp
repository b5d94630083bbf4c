#include "GameMain/Scripts/Data/Player/ProfileSaving.h"

#include <utility>

#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/UserDataFile.h"
#include "Platform/PlayerPrefs.h"

namespace Quillo {

void ProfileSaving::LoadData() {
    record_.saveDownTime = AutosaveSeconds;
    UserDataFile::Load(record_.userData);
}

bool ProfileSaving::SaveData() {
    record_.saveDownTime = AutosaveSeconds;
    // A data directory deleted while the game runs comes back with this save: the settings and
    // preferences held in memory are written into it again.
    const bool dataDirGone = !GameFramework::AtomicFile::IsDirectory(Engine::Device::PersistentDataPath());
    // Preferences that failed to save earlier ride along with the autosave.
    if (dataDirGone || Platform::PlayerPrefs::HasUnsavedChanges()) Platform::PlayerPrefs::Save();
    const bool saved = UserDataFile::Save(record_.userData);
    if (dataDirGone)
        if (auto* settings = GameEntry::Setting()) settings->Save();
    if (saved) {
        if (unsaved_) {
            GameFramework::Log::Info("Progress saved again.");
            // A failure the player was not shown yet needs no all-clear either.
            saveNotice_ = saveNotice_.empty() ? "SaveNotice_saved_again" : "";
        }
        unsaved_ = false;
        return true;
    }
    // The writer has logged the cause; the countdown above brings the retry. The player is told
    // once while saving keeps failing.
    if (!unsaved_) {
        GameFramework::Log::Error("Progress could not be saved; it will be tried again at the next autosave.");
        saveNotice_ = SaveProblemWordKey(Platform::SaveGame::LastProblem());
    }
    unsaved_ = true;
    return false;
}

const char* ProfileSaving::SaveProblemWordKey(Platform::SaveGame::Problem problem) {
    using Problem = Platform::SaveGame::Problem;
    switch (problem) {
        case Problem::DiskFull:
            return "SaveNotice_failed_DiskFull";
        case Problem::ReadOnly:
            return "SaveNotice_failed_ReadOnly";
        case Problem::Blocked:
            return "SaveNotice_failed_Blocked";
        default:
            return "SaveNotice_failed_Other";
    }
}

std::string ProfileSaving::TakeSaveNotice() {
    return std::exchange(saveNotice_, {});
}

}  // namespace Quillo
