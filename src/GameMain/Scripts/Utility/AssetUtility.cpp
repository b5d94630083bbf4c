/*
 * Turns short asset names into full project paths by putting them into a fixed folder and
 * extension per kind of asset. The functions only build strings: none checks that the file exists,
 * and a name may carry subfolders. Where there is a bool, true picks the .bytes file and false the
 * text form.
 */
#include "GameMain/Scripts/Utility/AssetUtility.h"

#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {
using GameFramework::Text::Format;

std::string AssetUtility::GetConfigAsset(const std::string& n, bool b) {
    return Format("Assets/GameMain/Configs/{0}.{1}", n, b ? "bytes" : "txt");
}
std::string AssetUtility::GetDataTableAsset(const std::string& n, bool b) {
    return Format("Assets/GameMain/DataTables/{0}.{1}", n, b ? "bytes" : "txt");
}
// The one path that depends on running state: it contains the current language, so it has to be
// asked for again after a language change. Without a localization component the folder is the name
// of Unspecified.
std::string AssetUtility::GetDictionaryAsset(const std::string& n, bool b) {
    auto* loc = GameEntry::Localization();
    std::string language = GameFramework::LanguageName(loc ? loc->Language() : GameFramework::Language::Unspecified);
    return Format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.{2}", language, n, b ? "bytes" : "json");
}
std::string AssetUtility::GetFontAsset(const std::string& n) {
    return Format("Assets/GameMain/Fonts/{0}.ttf", n);
}
// The name is used twice, as folder and as file: "Menu" gives Assets/GameMain/Scenes/Menu/Menu
// plus SceneExtension.
std::string AssetUtility::GetSceneAsset(const std::string& n) {
    return Format("Assets/GameMain/Scenes/{0}/{1}", n, n) + SceneExtension;
}
std::string AssetUtility::GetMusicAsset(const std::string& n) {
    return Format("Assets/GameMain/Music/{0}.mp3", n);
}
std::string AssetUtility::GetSoundAsset(const std::string& n) {
    return Format("Assets/GameMain/Sounds/{0}.wav", n);
}
std::string AssetUtility::GetEntityAsset(const std::string& n) {
    return Format("Assets/GameMain/Entities/{0}", n) + TemplateExtension;
}
std::string AssetUtility::GetUIFormAsset(const std::string& n) {
    return Format("Assets/GameMain/UI/UIForms/{0}", n) + TemplateExtension;
}
std::string AssetUtility::GetUISoundAsset(const std::string& n) {
    return Format("Assets/GameMain/UI/UISounds/{0}.wav", n);
}
std::string AssetUtility::GetUIAtlasAsset(const std::string& n) {
    return Format("Assets/GameMain/Res/Atlas/{0}.spriteatlas", n);
}
std::string AssetUtility::GetSkeletonDataDirectory(const std::string& n) {
    return Format("Assets/GameMain/Res/Spine/{0}", n);
}
// Shares its root with the directory above, so "hero/hero" gives a .skel file inside the folder
// that "hero" gives there.
std::string AssetUtility::GetSkeletonDataAsset(const std::string& n) {
    return Format("Assets/GameMain/Res/Spine/{0}.skel", n);
}
std::string AssetUtility::GetUIMaterialAsset(const std::string& n) {
    return Format("Assets/GameMain/Res/Materials/UI/{0}.mat", n);
}
std::string AssetUtility::GetPrefabDirectory(const std::string& n) {
    return Format("Assets/GameMain/Res/Prefab/{0}", n);
}
std::string AssetUtility::GetPrefabAsset(const std::string& n) {
    return Format("Assets/GameMain/Res/Prefab/{0}", n) + TemplateExtension;
}

}  // namespace Quillo
