// The UI framework with the game's four UI groups over the built content tree (real layouts and
// atlases), the UI table's rows read from the source table, and helpers to open forms by id.
#pragma once
#include <fstream>
#include <map>
#include <sstream>

#include "../Extension/ShellFixture.h"
#include "Engine/UI/UI.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Procedure/GameClasses.h"
#include "GameMain/Scripts/UI/UGuiGroupHelper.h"
#include "Platform/LocalizationPackage.h"

namespace TestSupport {

// Reads the UI form table into rows and lets a test open real forms by id. SetUp runs on top of
// the shell fixture: it installs the build info, points the device and the resource manager at the
// built content, registers the game classes, adds four UI groups and registers a lookup from form
// id to record, filled from those rows. Open then requests a form by id, runs three frames and
// returns it as the caller's type.
struct UIRow {
    int id;
    std::string name;
    int group;
    bool multi;
    bool pause;
};

// The rows of Assets/GameMain/DataTables/UIForm.txt.
inline std::vector<UIRow> UIRows() {
    std::vector<UIRow> rows;
    std::ifstream in(std::filesystem::path(QUILLO_TEST_DATA_DIR).parent_path().parent_path() /
                     "Assets/GameMain/DataTables/UIForm.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string c;
        while (std::getline(ss, c, '\t')) cells.push_back(c);
        // The reads below go up to cells[7]. A trailing empty cell is not produced by getline, so
        // a row that ends in a tab counts one cell fewer.
        if (cells.size() < 8) continue;
        rows.push_back({std::stoi(cells[1]), cells[3], std::stoi(cells[4]), cells[6] == "true", cells[7] == "true"});
    }
    return rows;
}

inline std::string FormAsset(const std::string& name) {
    return "Assets/GameMain/UI/UIForms/" + name + ".json";
}

class FormTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The build info (the privacy page among it), as start-up provides it.
        builtin = root->AddComponent<Quillo::BuiltinDataComponent>();
        builtin->SetBuildInfoTextAsset(
            R"({"GameVersion": "1.0.0", "PrivacyPolicyUrl": "https://quillo.example/privacy"})");
        builtin->InitBuildInfo();
        Quillo::GameEntry::SetBuiltinDataForTests(builtin);
        Engine::Device::SetContentRoot(QUILLO_CONTENT_DIR);
        GameFramework::ResourceComponent::Manager()->SetContentRoot(QUILLO_CONTENT_DIR);
        Platform::LocalizationPackage::SetCurrentLanguage(Platform::PackageLanguage::English);
        Quillo::RegisterGameClasses();
        Engine::UIScreen::SetPixelSize({750, 1560});
        ui = Quillo::GameEntry::UI();
        ui->SetUIGroupHelperFactory([](Engine::GameObject* g) { return g->AddComponent<Quillo::UGuiGroupHelper>(); });
        // The blank entry at 0 lets the table's group number index this array directly: group 2 is
        // "Popup", added with 2 as its second argument too.
        static const char* groups[] = {"", "Main", "Popup", "Guide", "Tips"};
        for (int d = 1; d <= 4; ++d) ui->AddUIGroup(groups[d], d);
        std::map<int, Quillo::UIFormRecord> records;
        // A repeated id replaces the earlier row's record.
        for (auto& r : UIRows()) records[r.id] = {FormAsset(r.name), groups[r.group], r.group, r.multi, r.pause};
        // The lambda holds its own copy of the records, because the local map is gone once SetUp
        // returns.
        Quillo::ResourceRecordLookup::SetUIForm([records](int id) -> std::optional<Quillo::UIFormRecord> {
            auto it = records.find(id);
            if (it == records.end()) return std::nullopt;
            return it->second;
        });
    }
    void TearDown() override {
        Engine::UIScreen::SetPixelSize({750, 1560});
        ShellTest::TearDown();
    }
    template <class T>
    T* Open(Quillo::EnumUIForm id, GameFramework::IReference* param = nullptr) {
        Quillo::UIExtension::OpenUIForm(ui, id, param);
        Frames(3);
        return dynamic_cast<T*>(Quillo::UIExtension::GetUIForm(ui, id));
    }
    // Runs frames of 1/60 s until the predicate holds or the time is up; the frames it took.
    template <class F>
    int RunUntil(F&& done, float seconds) {
        int n = 0;
        // The limit is cut to whole frames: 0.5 s allows 30. A result equal to the limit does not
        // tell whether the predicate held, so callers check it again.
        while (!done() && n < static_cast<int>(seconds * 60)) {
            Frame();
            ++n;
        }
        return n;
    }
    GameFramework::UIComponent* ui = nullptr;
    Quillo::BuiltinDataComponent* builtin = nullptr;
};

}  // namespace TestSupport
