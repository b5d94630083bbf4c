// The helper on each UI group's object: gives the group's canvas its base drawing depth, so the
// group's forms draw at that depth plus their own steps.
#pragma once
#include "Engine/UI/Canvas.h"
#include "Framework/UI/UIGroup.h"

namespace Quillo {

class UGuiGroupHelper : public GameFramework::UIGroupHelperBase {
public:
    static constexpr int DepthFactor = 100;

    void SetDepth(int depth) override;
    int Depth() const { return m_Depth; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyDepth();

    int m_Depth = 0;
    Engine::Canvas* m_CachedCanvas = nullptr;
};

}  // namespace Quillo
