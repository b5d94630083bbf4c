/*
 * Gives the layout system a table from component names to the code that creates each component.
 * Types that need no values from the layout are registered by type alone. The others register a
 * function that adds the component to the node, copies its settings out of the JSON and returns
 * it. A missing setting falls back to a default, so a layout lists only what differs.
 */
#include "GameMain/Scripts/UI/UIClasses.h"

#include "Framework/Layout/Layout.h"
#include "Framework/Layout/LayoutValues.h"
#include "GameMain/Scripts/UI/UIAgreementForm.h"
#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"
#include "GameMain/Scripts/UI/UIComponent/GuideHollowOut.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIComponent/UIWidgets.h"
#include "GameMain/Scripts/UI/UIGuideBase.h"
#include "GameMain/Scripts/UI/UIGuideForm.h"
#include "GameMain/Scripts/UI/UIGuideForms.h"
#include "GameMain/Scripts/UI/UIItemsFlyForm.h"
#include "GameMain/Scripts/UI/UIMask.h"
#include "GameMain/Scripts/UI/UITipsForm.h"
#include "GameMain/Scripts/UI/UIUpdateResourceForm.h"

namespace Quillo {
using GameFramework::Layout;
using nlohmann::json;

namespace {
using GameFramework::LayoutValues::Get;
// Collects the integers of a JSON array in order and skips other elements, so [1, "a", 2.5, 3]
// gives {1, 3}. A missing key gives an empty list, and so does a value that is not an array: a
// bare 5 does not become {5}.
std::vector<int> Ints(const json& j, const char* key) {
    std::vector<int> out;
    if (auto it = j.find(key); it != j.end() && it->is_array())
        for (auto& v : *it)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}
}  // namespace

// The strings are the keys by which a layout names a component, so renaming one here also means
// changing the layouts that use it. Call this before the first layout that uses these names is
// built.
void RegisterUIClasses() {
    Layout::RegisterComponent<UIBehavior>("UIBehavior");
    Layout::RegisterComponent<UIPopupClose>("UIPopupClose");
    Layout::RegisterComponent<AdNotReadyInfo>("AdNotReadyInfo");
    Layout::RegisterComponent<UIItemsFlyForm>("UIItemsFlyForm");
    Layout::RegisterComponent<UIGuideForm>("UIGuideForm");
    Layout::RegisterComponent<UITipsForm>("UITipsForm");
    Layout::RegisterComponent<UIMask>("UIMask");
    Layout::RegisterComponent<UIGuideDragForm>("UIGuideDragForm");
    Layout::RegisterComponent<UIGuideHintForm>("UIGuideHintForm");
    Layout::RegisterComponent<UIGuideMaskForm>("UIGuideMaskForm");
    Layout::RegisterComponent<UIAgreementForm>("UIAgreementForm");
    Layout::RegisterComponent<UIUpdateResourceForm>("UIUpdateResourceForm");
    Layout::RegisterComponent("UIBtnBgEffect", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<UIBtnBgEffect>();
        // The three settings are paths, not objects: this function only stores them, and a missing
        // one becomes an empty string.
        c->btnBaseImgPath = Get(d, "btnBaseImg", std::string());
        c->btnBgPath = Get(d, "btnBg", std::string());
        c->goInBtnPath = Get(d, "goInBtn", std::string());
        return c;
    });
    Layout::RegisterComponent("UIBtnHold", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<UIBtnHold>();
        // The component's own initial value serves as the default, so it is defined in one place,
        // in the class.
        c->setHoldDuration = Get(d, "setHoldDuration", c->setHoldDuration);
        c->preHoldTime = Get(d, "preHoldTime", c->preHoldTime);
        // The running value must start equal to the configured one. With preHoldTime set to 0.5 by
        // the layout, it would otherwise still hold the class's initial value.
        c->currentPreHoldTime = c->preHoldTime;
        return c;
    });
    Layout::RegisterComponent("MouseScroll", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<MouseScroll>();
        // Unlike the hold settings above, these defaults are fixed here and overwrite whatever the
        // class sets initially.
        c->clampScroll = Get(d, "clampScroll", true);
        c->scrollXBuffer = Get(d, "scrollXBuffer", 0.0f);
        c->scrollYBuffer = Get(d, "scrollYBuffer", 0.0f);
        c->m_OverrideScrolling = Get(d, "overrideScrolling", false);
        return c;
    });
    Layout::RegisterComponent("Rotator", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Rotator>();
        // Exactly three entries are required, because each is read by index; with another count
        // the class's own speed stays. The entries must be numbers.
        if (auto it = d.find("rotationSpeed"); it != d.end() && it->is_array() && it->size() == 3)
            c->rotationSpeed = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        return c;
    });
    Layout::RegisterComponent("IntervalParticleSystemPlayer",
                              [](Engine::GameObject& n, const json& d) -> Engine::Component* {
                                  auto* c = n.AddComponent<IntervalParticleSystemPlayer>();
                                  c->particlePath = Get(d, "particle", std::string());
                                  c->interval = Get(d, "interval", c->interval);
                                  return c;
                              });
    Layout::RegisterComponent("GuideHollowOut", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<GuideHollowOut>();
        // All four channels are needed. An array of three, without alpha, is ignored as a whole
        // and the component keeps its colour.
        if (auto it = d.find("color"); it != d.end() && it->is_array() && it->size() == 4)
            c->color = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
        // GuideHollowOut::Awake turns this path into the target, so it has to be in place before
        // the component wakes.
        c->innerPath = Get(d, "inner", std::string());
        c->realtimeRefresh = Get(d, "realtimeRefresh", false);
        c->alwaysFilter = Get(d, "alwaysFilter", false);
        return c;
    });
    // No target can be named in the layout for this mask. Code has to pass one to SetInnerRect and
    // then call CalcBounds; until a target is set, the mask draws as a plain graphic without a
    // hole.
    Layout::RegisterComponent("HollowOutRoom", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<HollowOutRoom>();
        if (auto it = d.find("color"); it != d.end() && it->is_array() && it->size() == 4)
            c->color = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
        c->realtimeRefresh = Get(d, "realtimeRefresh", false);
        return c;
    });
    Layout::RegisterComponent("UIGuideMainForm", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<UIGuideMainForm>();
        // An absent list is the same as an empty one here.
        c->GuideGroups = Ints(d, "GuideGroups");
        c->TriggerGroups = Ints(d, "TriggerGroups");
        return c;
    });
}

}  // namespace Quillo
