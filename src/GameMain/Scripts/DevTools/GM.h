// The debug console (developer builds only): a hidden panel on the game scene that adds
// currencies, steps the main-line level, copies the profile to the clipboard and replaces it
// from there, and shows the base sprites one by one. A quick series of taps in the top-left
// corner of the frame opens it, up to a fixed local date.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

namespace Quillo {

class UIBehavior;

class GM : public Engine::CloneableComponent<GM> {
public:
    Engine::Button* addCoinBtn = nullptr;
    Engine::InputField* addCoinInput = nullptr;
    Engine::Button* addFootBtn = nullptr;
    Engine::InputField* addFootInput = nullptr;
    Engine::Button* addGemBtn = nullptr;
    Engine::InputField* addGemInput = nullptr;
    Engine::Button* addAdTicketBtn = nullptr;
    Engine::InputField* addAdTicketInput = nullptr;
    Engine::GameObject* root = nullptr;
    UIBehavior* finder = nullptr;
    int32_t openIndex = 0;
    float openTimer = 0;
    // Local date and time in the game's tick unit (100 ns since 0001-01-01).
    int64_t gmLimit;
    Engine::GameObject* baseObj = nullptr;
    Engine::SpriteRenderer* spriteRenderer1 = nullptr;
    Engine::SpriteRenderer* spriteRenderer2 = nullptr;
    int32_t index = 0;
    std::vector<std::pair<int, int>> nameList;
    int32_t whiteValue = 0;
    Engine::Text* baseName = nullptr;
    Engine::Text* btnContent = nullptr;

    // The opening gesture: more than kOpenTaps taps within kOpenWindow seconds.
    static constexpr int kOpenTaps = 4;
    static constexpr float kOpenWindow = 1.5f;
    // The corner of the frame (layout units, y down) whose taps count.
    static constexpr float kOpenerSize = 90;

    GM();

    void GM_AddCoin();
    void GM_AddFood();
    void GM_AddGem();
    void GM_AddAdTicket();
    void AddAdTicket();
    void ReduceAdTicket();
    void ToNextLevel();
    void ToLastLevel();
    void GM_CopyUserData();
    void GM_PasteUserData();
    void Quit();
    void Open();
    void Close();
    void ChangeWhite();
    void CheckBaseUp();
    void CheckBaseDown();
    bool CheckBaseCondition();
    void SetBaseSprite();

    // A whole 32-bit number (an optional sign, digits only); nothing otherwise.
    static std::optional<int32_t> ParseAmount(const std::string& text);
    // The (timeline, enemy age) one main-line level forward or back, or nothing at the end.
    static std::optional<std::pair<int, int>> StepLevel(int timeline, int enemyAge, bool forward);
    // Replaces the profile from JSON text; false (and the reason logged) changes nothing.
    static bool ReplaceProfile(const std::string& json);

    bool IsOpen() const;

protected:
    void Start() override;
    void Update() override;

private:
    std::optional<int32_t> Amount(Engine::InputField* input, const char* what) const;
    bool StepMainLine(bool forward);
};

// Puts the console on the game scene (called once the scene is loaded).
void AttachDebugConsole();
void RegisterDevToolClasses();

}  // namespace Quillo
