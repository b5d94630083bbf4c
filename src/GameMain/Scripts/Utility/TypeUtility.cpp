/*
 * Puts the namespace in front of a bare class name and leaves a qualified one unchanged, so both
 * forms lead to one registry name.
 */
#include "GameMain/Scripts/Utility/TypeUtility.h"

#include "Framework/Text.h"

namespace Quillo {

std::string TypeUtility::GetEntitFullTypeName(const std::string& entityTypeName) {
    if (entityTypeName.empty()) return "";
    if (entityTypeName.rfind(GameFramework::Text::Format("{0}.", NAMESPACE_NAME), 0) == 0) return entityTypeName;
    return GameFramework::Text::Format("{0}.{1}", NAMESPACE_NAME, entityTypeName);
}

}  // namespace Quillo
