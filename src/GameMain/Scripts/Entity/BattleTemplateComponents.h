// Layout factories for the world components the battle's object templates use (sprites,
// skeletons, bodies and colliders). A type another layer has registered already keeps its own.
#pragma once

namespace Quillo {

class BattleTemplateComponents {
public:
    // Safe to call more than once.
    static void Register();
};

}  // namespace Quillo
