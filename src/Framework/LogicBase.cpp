/*
 * Tracks availability and visibility, calling InternalSetVisible on changes.
 */
#include "Framework/LogicBase.h"

#include "Framework/Log.h"

namespace GameFramework {

void LogicBase::SetVisible(bool visible) {
    if (!m_Available) {
        Log::Warning("{0} '{1}' is not available.", m_Kind, Name());
        return;
    }
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

void LogicBase::BecomeAvailable() {
    m_Available = true;
    m_Visible = true;
    InternalSetVisible(true);
}

// The hook runs before m_Available drops, so it still sees the object as available, and it runs
// even when already hidden.
void LogicBase::BecomeUnavailable() {
    m_Visible = false;
    InternalSetVisible(false);
    m_Available = false;
}

}  // namespace GameFramework
