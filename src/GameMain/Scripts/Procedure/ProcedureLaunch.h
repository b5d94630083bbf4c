// The entrance procedure: build info, language, resource variant and the default dictionary.
#pragma once
#include <map>
#include <string>

#include "Framework/Procedure/ProcedureManager.h"
#include "Platform/LocalizationPackage.h"

namespace Quillo {

class ProcedureLaunch : public GameFramework::ProcedureBase {
public:
    ProcedureLaunch();

protected:
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

private:
    void InitLanguageSettings();
    void InitCurrentVariant();

    std::map<std::string, Platform::PackageLanguage> cultureNameList;
};

}  // namespace Quillo
