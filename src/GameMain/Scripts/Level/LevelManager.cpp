/*
 * Binds the battlefield's scene anchors by child name, then uses them to swap the background and
 * to choose the active lane edge. The lookup has to come first: the other methods work on the
 * stored pointers and do nothing while an anchor they need is null.
 */
#include "GameMain/Scripts/Level/LevelManager.h"

#include "Engine/Physics/Physics2D.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {

void LevelManager::Awake() {
    FindAnchors();
}

void LevelManager::FindAnchors() {
    Engine::Transform* t = transform();
    levelBg = t->Find("level_bg");
    ourBase = t->Find("our_base");
    enemyBase = t->Find("enemy_base");
    defaultTargetPoint = t->Find("default_target_point");
    mainlineEdge = t->Find("mainline_edge");
    zombieRushEdge = t->Find("zombie_rush_edge");
    // A missing anchor is only logged; those found stay usable, so each use below tests its
    // pointer.
    if (!levelBg || !ourBase || !enemyBase || !defaultTargetPoint || !mainlineEdge || !zombieRushEdge)
        GameFramework::Log::Error("The battlefield '{0}' lacks one of its six anchors.", gameObject()->name());
    // The edges bound the units to the lane: they live on the lane-edge physics layer.
    int edgeLayer = Engine::LayerMask::NameToLayer("BattleLaneEdge");
    // With a negative index there is no layer to assign, and the edges keep theirs.
    if (edgeLayer < 0) return;
    for (Engine::Transform* edge : {mainlineEdge, zombieRushEdge})
        if (edge) edge->gameObject()->Walk([edgeLayer](Engine::GameObject* o) { o->SetLayer(edgeLayer); });
}

void LevelManager::ChangeLevelBg(const std::string& levelMapName) {
    if (!levelBg) return;
    // Goes from the last child down, because immediate destruction would shift the indexes of the
    // children behind it.
    for (int i = levelBg->childCount() - 1; i >= 0; --i)
        Engine::GameObject::DestroyImmediate(levelBg->GetChild(i)->gameObject());
    auto prefab = PrefabLoadManage::Prefab(levelMapName);
    if (!prefab) {
        GameFramework::Log::Error("Can not change the level background: no object template '{0}' is loaded.",
                                  levelMapName);
        return;
    }
    GameFramework::Layout::InstantiateTree(*prefab, levelBg, levelMapName);
}

void LevelManager::UseLevelEdge(LevelType levelType) {
    if (!mainlineEdge || !zombieRushEdge) return;
    switch (levelType) {
        case LevelType::MainLine:
        case LevelType::Legends:
            // Both edges are set each time, since the previous level may have left the other one
            // active.
            mainlineEdge->gameObject()->SetActive(true);
            zombieRushEdge->gameObject()->SetActive(false);
            break;
        case LevelType::ZombieRush:
            mainlineEdge->gameObject()->SetActive(false);
            zombieRushEdge->gameObject()->SetActive(true);
            break;
    }
}

}  // namespace Quillo
