/*
 * Runs an in-game debug console that grants currencies, steps the main level, copies or replaces
 * the player's profile and previews base pictures. AttachDebugConsole builds the panel from its
 * layout, Start looks up the widgets, binds the buttons and hides the panel, and Update shows it
 * after enough quick taps in a screen corner. The button handlers work on the live DataPlayer,
 * which they fetch anew on each call and which may be absent. RegisterDevToolClasses makes the
 * component known to the layout system, so it belongs before the console is attached.
 */
#include "GameMain/Scripts/DevTools/GM.h"

#include <charconv>
#include <filesystem>

#include "Engine/Clipboard.h"
#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "Engine/Time.h"
#include "Engine/World.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/AtomicFile.h"
#include "Framework/JsonReader.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Log.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Player/UserDataFile.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/UI/UIBattlingForm.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIMainForm.h"
#include "Platform/DateTime.h"
#include "Platform/SaveGame.h"

namespace Quillo {
namespace {
constexpr const char* kLayout = "Assets/GameMain/UI/DevTools/GM.json";
// Both the picture list and the level stepping rely on these bounds; timelines and ages count from
// 1.
constexpr int kLastTimeline = 7, kLastAge = 6;

// Null when there is no data component or it holds no player data, so callers test the result.
DataPlayer* Player() {
    auto* data = GameEntry::Data();
    return data ? data->GetData<DataPlayer>() : nullptr;
}
}  // namespace

// Fills the list timeline by timeline, giving 7 * 6 = 42 pairs: entry 0 is (1, 1), entry 6 is (2,
// 1) and entry 41 is (7, 6). The limit is stored as ticks for the comparison in Open.
GM::GM() : gmLimit(Platform::DateTime(2027, 12, 31, 23, 59, 59).Ticks()) {
    for (int t = 1; t <= kLastTimeline; ++t)
        for (int a = 1; a <= kLastAge; ++a) nameList.emplace_back(t, a);
}

std::optional<int32_t> GM::ParseAmount(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    // Blank text leaves b and e at npos, so this must return before they are used as offsets.
    if (b == std::string::npos) return std::nullopt;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    // from_chars refuses a leading plus but reads a minus, so "+50" gives 50 and "-50" gives -50.
    if (*first == '+') ++first;
    int32_t v = 0;
    auto r = std::from_chars(first, last, v);
    // The whole trimmed text must be used up: "12x" leaves a rest and 3000000000 doesn't fit 32
    // bits, so both are refused.
    if (r.ec != std::errc{} || r.ptr != last) return std::nullopt;
    return v;
}

// Treats timeline and age as a two-digit counter: forward from (3, 6) carries to (4, 1), and back
// from (4, 1) borrows to (3, 6). At either end, (7, 6) or (1, 1), there is no step and the result
// is nullopt.
std::optional<std::pair<int, int>> GM::StepLevel(int timeline, int enemyAge, bool forward) {
    if (forward) {
        if (timeline >= kLastTimeline && enemyAge >= kLastAge) return std::nullopt;
        int t = timeline, a = enemyAge + 1;
        if (a > kLastAge) {
            a = 1;
            ++t;
        }
        // Reached only from a timeline already past the last one: (9, 2) is pulled back to (7, 6).
        if (t > kLastTimeline) return std::pair{kLastTimeline, kLastAge};
        return std::pair{t, a};
    }
    if (timeline <= 1 && enemyAge <= 1) return std::nullopt;
    int t = timeline, a = enemyAge - 1;
    if (a < 1) {
        a = kLastAge;
        --t;
    }
    // The mirror case, for a timeline below 1: (0, 3) becomes (1, 1).
    if (t < 1) return std::pair{1, 1};
    return std::pair{t, a};
}

void GM::Start() {
    // Every lookup below goes through this component, so one is added when the object has none.
    finder = gameObject()->GetComponent<UIBehavior>();
    if (!finder) finder = gameObject()->AddComponent<UIBehavior>();
    root = finder->FindGameObject("Root");
    addCoinBtn = finder->FindButton("AddCoin");
    addCoinInput = finder->FindInputField("AddCoinInput");
    addFootBtn = finder->FindButton("AddFood");
    addFootInput = finder->FindInputField("AddFoodInput");
    addGemBtn = finder->FindButton("AddGem");
    addGemInput = finder->FindInputField("AddGemInput");
    addAdTicketBtn = finder->FindButton("AddAdTicket");
    addAdTicketInput = finder->FindInputField("AddAdTicketInput");
    baseName = finder->FindTextMeshProUGUI("BaseName");
    btnContent = finder->FindTextMeshProUGUI("WhiteLabel");
    auto bind = [this](const char* name, void (GM::*fn)()) {
        // A button absent from the layout is skipped. The listener captures fn by value because it
        // runs long after bind has gone out of scope.
        if (auto* b = finder->FindButton(name)) b->onClick.AddListener([this, fn] { (this->*fn)(); });
    };
    bind("AddCoin", &GM::GM_AddCoin);
    bind("AddFood", &GM::GM_AddFood);
    bind("AddGem", &GM::GM_AddGem);
    bind("AddAdTicket", &GM::GM_AddAdTicket);
    // Our layouts bind no methods by name, so the console binds the rest of its buttons too.
    bind("TicketPlus", &GM::AddAdTicket);
    bind("TicketMinus", &GM::ReduceAdTicket);
    bind("NextLevel", &GM::ToNextLevel);
    bind("LastLevel", &GM::ToLastLevel);
    bind("Copy", &GM::GM_CopyUserData);
    bind("Paste", &GM::GM_PasteUserData);
    bind("Quit", &GM::Quit);
    bind("Close", &GM::Close);
    bind("White", &GM::ChangeWhite);
    bind("BaseUp", &GM::CheckBaseUp);
    bind("BaseDown", &GM::CheckBaseDown);
    // Only Root is switched off, and it comes last, once the widgets are found and bound.
    if (root) root->SetActive(false);
}

void GM::Update() {
    // The hidden opener: taps in the frame's top-left corner, read without taking them from the
    // game's own widgets.
    if (!IsOpen() && Engine::Input::GetMouseButtonDown()) {
        const Engine::Vector2 p = Engine::Input::mousePosition();
        if (p.x <= kOpenerSize && p.y <= kOpenerSize) Open();
    }
    // With no tap counted the timer stands still, so the window starts at the first tap and later
    // taps don't extend it.
    if (openIndex <= 0) return;
    // Unscaled time keeps the window running even when the game's time scale is zero.
    openTimer += Engine::Time::unscaledDeltaTime();
    if (openTimer < kOpenWindow) return;
    // The count is judged once, when the window ends, and must exceed kOpenTaps; exactly kOpenTaps
    // is not enough. Either way the count and timer then start over.
    if (openIndex > kOpenTaps && root) root->SetActive(true);
    openIndex = 0;
    openTimer = 0;
}

bool GM::IsOpen() const {
    return root && root->activeSelf();
}

// Counts one tap rather than showing the panel, which is left to Update. Past the time limit taps
// no longer count, so the panel can't be opened.
void GM::Open() {
    if (Platform::DateTime::Now().Ticks() > gmLimit) return;
    ++openIndex;
}

void GM::Close() {
    if (root) root->SetActive(false);
}

std::optional<int32_t> GM::Amount(Engine::InputField* input, const char* what) const {
    // A missing input field reads as empty text, which fails to parse and ends in the same warning
    // as a typing error.
    const std::string text = input ? input->text() : std::string();
    auto n = ParseAmount(text);
    if (!n)
        GameFramework::Log::Warning("Debug console: '{0}' is not a whole number of {1}; nothing added.", text, what);
    return n;
}

void GM::GM_AddCoin() {
    auto n = Amount(addCoinInput, "coins");
    // The amount is parsed first, so bad input is reported even when there is no player.
    if (DataPlayer* p = Player(); n && p) p->AddCoin(*n, "", true, false);
}

void GM::GM_AddFood() {
    auto n = Amount(addFootInput, "food");
    if (!n) return;
    // The cast yields null both for a form that isn't open and for one of another type, so one
    // test covers both.
    auto* form = dynamic_cast<UIBattlingForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm));
    if (!form) {
        GameFramework::Log::Error("Debug console: food can only be added in a battle (the battle screen is not open).");
        return;
    }
    form->GM_AddFood(*n);
}

void GM::GM_AddGem() {
    auto n = Amount(addGemInput, "gems");
    if (DataPlayer* p = Player(); n && p) p->AddGem(*n, "GM", "GM", true, false);
}

void GM::GM_AddAdTicket() {
    auto n = Amount(addAdTicketInput, "skip-ad tickets");
    if (DataPlayer* p = Player(); n && p) p->AddTicketSkipAd(*n, "GM", "GM", false);
}

void GM::AddAdTicket() {
    if (DataPlayer* p = Player()) p->AddTicketSkipAd(1, "GM", "GM", false);
}

void GM::ReduceAdTicket() {
    if (DataPlayer* p = Player()) p->AddTicketSkipAd(-1, "GM", "GM", false);
}

// Needs both the player and an open main form, and returns true only when the level position
// changed.
bool GM::StepMainLine(bool forward) {
    DataPlayer* p = Player();
    auto* main = dynamic_cast<UIMainForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIMainForm));
    if (!p || !main) return false;
    auto next = StepLevel(p->userData.CurrentTimeline, p->CurrentEnemyAge, forward);
    if (!next) return false;
    // Both values are set before ChangeLevel, which gets no arguments and so has to find the new
    // position in place. Without a level control the new position still stands.
    p->userData.CurrentTimeline = next->first;
    p->CurrentEnemyAge = next->second;
    if (LevelControl* level = main->GM_GetLevelControl()) level->ChangeLevel();
    return true;
}

void GM::ToNextLevel() {
    // Saves at once, and only after a real step, so a press at the last level writes nothing.
    if (StepMainLine(true))
        if (DataPlayer* p = Player()) p->SaveData();
}

void GM::ToLastLevel() {
    // The periodic save writes it.
    StepMainLine(false);
}

void GM::GM_CopyUserData() {
    DataPlayer* p = Player();
    if (!p) return;
    // The text has the form ReplaceProfile reads, so a copied profile can be pasted back.
    const std::string text = p->userData.ToJson().dump();
    Engine::Clipboard::SetText(text);
    Engine::Debug::Log(text);
}

// Works in stages so that a failure leaves the live profile as it was: parse, validate, keep a
// copy, swap, save. Input over the save file's size limit is not accepted.
bool GM::ReplaceProfile(const std::string& json) {
    DataPlayer* p = Player();
    if (!p) return false;
    auto doc = GameFramework::JsonReader::Parse<UserData::Json>(json, Platform::SaveGame::MaxFileBytes);
    if (!doc || !doc->is_object()) {
        GameFramework::Log::Warning(
            "Debug console: the clipboard does not hold a profile (not a JSON object); nothing changed.");
        return false;
    }
    // Reading into a separate object means a profile that fails halfway never mixes with the live
    // one.
    UserData fresh;
    std::string error;
    if (!UserData::FromJson(*doc, fresh, &error)) {
        GameFramework::Log::Warning("Debug console: the clipboard's profile is not valid ({0}); nothing changed.",
                                    error);
        return false;
    }
    // The profile being replaced is kept beside the save first; without that copy nothing changes.
    const std::string keep = std::string(UserDataFile::FileName) + ".before-paste";
    if (!Platform::SaveGame::Save(UserDataFile::EntryName, p->userData.ToJson(), keep)) {
        GameFramework::Log::Warning("Debug console: the current profile could not be kept as '{0}'; nothing changed.",
                                    keep);
        return false;
    }
    // SaveData takes no profile argument, so the new data must be live before saving; this copy is
    // what restores the old data if the save fails.
    UserData previous = p->userData;
    p->userData = std::move(fresh);
    if (!p->SaveData()) {
        p->userData = std::move(previous);
        GameFramework::Log::Warning("Debug console: the pasted profile could not be saved; nothing changed.");
        return false;
    }
    GameFramework::Log::Info("Debug console: the profile was replaced (the previous one is kept as '{0}').", keep);
    return true;
}

void GM::GM_PasteUserData() {
    // The game quits only after a successful replacement, so it doesn't play on with state built
    // from the old profile; a refused paste leaves it running.
    if (ReplaceProfile(Engine::Clipboard::GetText())) Quit();
}

void GM::Quit() {
    Engine::Loop::Instance().RequestQuit();
}

// Finds the base on first use and remembers it. Nothing is stored until the object, its "front"
// child and the "backend" below that all exist, so a press made too early can simply be repeated.
bool GM::CheckBaseCondition() {
    if (!baseObj) {
        Engine::GameObject* obj = Engine::GameObject::Find("[Entity 1]");
        Engine::Transform* front = obj ? obj->transform()->Find("front") : nullptr;
        Engine::Transform* back = front ? front->Find("backend") : nullptr;
        if (!obj || !front || !back) return false;
        baseObj = obj;
        spriteRenderer1 = front->gameObject()->GetComponent<Engine::SpriteRenderer>();
        spriteRenderer2 = back->gameObject()->GetComponent<Engine::SpriteRenderer>();
    }
    return baseObj && spriteRenderer1 && spriteRenderer2;
}

void GM::CheckBaseUp() {
    if (!CheckBaseCondition()) return;
    // Up means towards the start of the list; SetBaseSprite brings the index back into range.
    --index;
    SetBaseSprite();
}

void GM::CheckBaseDown() {
    if (!CheckBaseCondition()) return;
    ++index;
    SetBaseSprite();
}

void GM::SetBaseSprite() {
    // Stops at the ends instead of wrapping: -1 becomes 0 and 42 becomes 41. The cast comes before
    // the subtraction so the bound is signed like index.
    index = std::clamp(index, 0, static_cast<int32_t>(nameList.size()) - 1);
    const auto [t, a] = nameList[static_cast<size_t>(index)];
    // Our base pictures are named by the level rows of each (timeline, age).
    auto* data = GameEntry::Data();
    auto* levels = data ? data->GetData<DataLevel>() : nullptr;
    const LevelData* row = levels ? levels->GetLevelData(t, a) : nullptr;
    if (row) {
        if (spriteRenderer1) spriteRenderer1->SetSprite("Base", row->FrontIcon());
        if (spriteRenderer2) spriteRenderer2->SetSprite("Base", row->BackendIcon());
    }
    // The label follows the index even when no level row was found and the pictures stayed. Index
    // 7 is (2, 2) and shows "base_2_02".
    if (baseName) baseName->SetText(GameFramework::Text::Format("base_{0}_0{1}", t, a));
}

void GM::ChangeWhite() {
    if (!CheckBaseCondition()) return;
    whiteValue = whiteValue ? 0 : 1;
    if (btnContent) btnContent->SetText(whiteValue ? "Flash: on" : "Flash: off");
    // Both renderers get the same value, so the front and back pictures switch together.
    for (auto* r : {spriteRenderer1, spriteRenderer2})
        if (r) r->material.SetInt("_BeAttack", whiteValue);
}

void RegisterDevToolClasses() {
    GameFramework::Layout::RegisterComponent<GM>("GM");
}

void AttachDebugConsole() {
    // Makes repeated calls harmless: the name given at the end is the one searched for here, so a
    // second console is not built.
    if (Engine::GameObject::Find("GM")) return;
    auto text =
        GameFramework::AtomicFile::ReadAll((std::filesystem::path(Engine::Device::ContentRoot()) / kLayout).string());
    // A missing layout costs only the console: it is logged and the game carries on.
    if (!text) {
        GameFramework::Log::Warning("Debug console layout '{0}' is missing; no console.", kLayout);
        return;
    }
    Engine::GameObject* go = GameFramework::Layout::Instantiate(*text, nullptr, kLayout);
    if (go) go->SetName("GM");
}

}  // namespace Quillo
