// Front of the settings store (DATA_DIR/settings.json).
#pragma once
#include <string>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/Setting/SettingManager.h"

namespace GameFramework {

// Passes its calls to a SettingManager that it holds by value, so the manager lives exactly as
// long as the component. Setters go to the manager only; this class never calls Save or Load by
// itself, so the caller decides when to do so.
class SettingComponent : public GameFrameworkComponent {
public:
    int Count() { return m_Manager.Count(); }
    bool Save() { return m_Manager.Save(); }
    bool Load() { return m_Manager.Load(); }
    bool HasSetting(const std::string& n) { return m_Manager.HasSetting(n); }
    bool RemoveSetting(const std::string& n) { return m_Manager.RemoveSetting(n); }
    void RemoveAllSettings() { m_Manager.RemoveAllSettings(); }
    // The typed getters hand d to the manager along with the name; a caller that leaves it out
    // passes false here and zero for the numbers.
    bool GetBool(const std::string& n, bool d = false) { return m_Manager.GetBool(n, d); }
    void SetBool(const std::string& n, bool v) { m_Manager.SetBool(n, v); }
    int GetInt(const std::string& n, int d = 0) { return m_Manager.GetInt(n, d); }
    void SetInt(const std::string& n, int v) { m_Manager.SetInt(n, v); }
    float GetFloat(const std::string& n, float d = 0) { return m_Manager.GetFloat(n, d); }
    void SetFloat(const std::string& n, float v) { m_Manager.SetFloat(n, v); }
    std::string GetString(const std::string& n, const std::string& d = "") { return m_Manager.GetString(n, d); }
    void SetString(const std::string& n, const std::string& v) { m_Manager.SetString(n, v); }
    // The reference points into this component and must not be kept after it is destroyed.
    SettingManager& Manager() { return m_Manager; }

private:
    SettingManager m_Manager;
};

}  // namespace GameFramework
