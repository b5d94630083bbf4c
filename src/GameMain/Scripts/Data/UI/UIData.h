// A form: its UIForm row joined with its asset and its group.
#pragma once
#include <string>

#include "GameMain/Scripts/Data/UI/UIGroupData.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Presents a form as one object by forwarding to its UIForm row and asset row and handing out its
// group. All three pointers are borrowed and must outlive it; the two rows are dereferenced
// unchecked, so neither may be null.
class UIData {
public:
    UIData(const DRUIForm* dRUIForm, const DRAssetsPath* dRAssetsPath, const Quillo::UIGroupData* uiGroupData)
        : dRUIForm(dRUIForm), dRAssetsPath(dRAssetsPath), uiGroupData(uiGroupData) {}

    int Id() const { return dRUIForm->Id(); }
    const Quillo::UIGroupData* UIGroupData() const { return uiGroupData; }
    const std::string& AssetPath() const { return dRAssetsPath->AssetPath(); }
    bool AllowMultiInstance() const { return dRUIForm->AllowMultiInstance(); }
    bool PauseCoveredUIForm() const { return dRUIForm->PauseCoveredUIForm(); }

private:
    const DRUIForm* dRUIForm;
    const DRAssetsPath* dRAssetsPath;
    const Quillo::UIGroupData* uiGroupData;
};

}  // namespace Quillo
