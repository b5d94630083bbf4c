// Opening a form from below the UI (the profile's reward flights): the form operations install the
// opener when they are linked in; without one nothing opens and the open's record goes back to
// its pool.
#pragma once
#include <functional>
#include <optional>
#include <utility>

#include "Framework/ReferencePool.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"

namespace Quillo {

class FormOpener {
public:
    using Fn = std::function<std::optional<int>(EnumUIForm, GameFramework::IReference*)>;
    static void Install(Fn fn) { Slot() = std::move(fn); }
    // The open form's serial id, or nullopt when no form opened.
    static std::optional<int> Open(EnumUIForm id, GameFramework::IReference* userData = nullptr) {
        if (Slot()) return Slot()(id, userData);
        if (userData) GameFramework::ReferencePool::Release(userData);
        return std::nullopt;
    }

private:
    static Fn& Slot() {
        static Fn fn;
        return fn;
    }
};

}  // namespace Quillo
