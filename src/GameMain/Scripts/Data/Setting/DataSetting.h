// A data manager with no tables and no records: ready at once.
#pragma once
#include "GameMain/Scripts/Data/Base/DataBase.h"

namespace Quillo {

class DataSetting : public DataBase {
protected:
    void OnPreload() override {}
    void OnLoad() override {}
    void OnUnload() override {}
};

}  // namespace Quillo
