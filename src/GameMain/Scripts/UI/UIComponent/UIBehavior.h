// The name map through which forms and list cells find their children: every object of the
// component's tree (itself first, depth first, inactive ones included) by name, the first of a
// name winning. Objects added later are not mapped.
#pragma once
#include <map>
#include <string>

#include "Engine/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/SkeletonGraphic.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

namespace Quillo {

class UIBehavior : public Engine::CloneableComponent<UIBehavior> {
public:
    UIBehavior() = default;
    // A copy maps its own tree when it is created.
    UIBehavior(const UIBehavior& o) : Engine::CloneableComponent<UIBehavior>(o) {}

    Engine::Transform* FindTransForm(const std::string& name) const;
    Engine::RectTransform* FindRectTransForm(const std::string& name) const {
        return Find<Engine::RectTransform>(name);
    }
    Engine::GameObject* FindGameObject(const std::string& name) const;
    Engine::Image* FindImage(const std::string& name) const { return Find<Engine::Image>(name); }
    Engine::RawImage* FindRawImage(const std::string& name) const { return Find<Engine::RawImage>(name); }
    Engine::Text* FindTextMeshProUGUI(const std::string& name) const { return Find<Engine::Text>(name); }
    Engine::Button* FindButton(const std::string& name) const { return Find<Engine::Button>(name); }
    Engine::Toggle* FindToggle(const std::string& name) const { return Find<Engine::Toggle>(name); }
    Engine::Slider* FindSlider(const std::string& name) const { return Find<Engine::Slider>(name); }
    Engine::InputField* FindInputField(const std::string& name) const { return Find<Engine::InputField>(name); }
    Engine::SkeletonGraphic* FindSkeletonGraphic(const std::string& name) const {
        return Find<Engine::SkeletonGraphic>(name);
    }
    // The component of that type on the mapped object, or null.
    template <class T>
    T* Find(const std::string& name) const {
        Engine::GameObject* go = FindGameObject(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    size_t MappedCount() const { return dicObject ? dicObject->size() : 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Map();
    std::unique_ptr<std::map<std::string, Engine::Transform*>> dicObject;
};

}  // namespace Quillo
