// A pool entry for an instance made from a loaded asset: releasing it hands the asset and the
// instance back to the helper that made them.
#pragma once
#include <string>

#include "Framework/GameFrameworkException.h"
#include "Framework/ObjectPool/ObjectBase.h"
#include "Framework/Resource/ResourceTypes.h"

namespace GameFramework {

template <class Helper, class Instance, void (Helper::*ReleaseFn)(const AssetPtr&, Instance*)>
class AssetInstanceObject : public ObjectBase {
public:
    // kind names the owner in error messages ("Entity", "UI form", "Item").
    static AssetInstanceObject* Create(const char* kind, const std::string& name, AssetPtr asset, Instance* instance,
                                       Helper* helper) {
        if (!asset) throw GameFrameworkException(Text::Format("{0} asset is invalid.", kind));
        if (!helper) throw GameFrameworkException(Text::Format("{0} helper is invalid.", kind));
        auto* o = ReferencePool::Acquire<AssetInstanceObject>();
        o->Initialize(name, instance);
        o->m_Asset = std::move(asset);
        o->m_Helper = helper;
        return o;
    }
    void Release(bool) override { (m_Helper->*ReleaseFn)(m_Asset, static_cast<Instance*>(Target())); }
    void Clear() override {
        ObjectBase::Clear();
        m_Asset.reset();
        m_Helper = nullptr;
    }

private:
    AssetPtr m_Asset;
    Helper* m_Helper = nullptr;
};

}  // namespace GameFramework
