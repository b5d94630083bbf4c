// Every text a player reads on the built forms: layouts name dictionary words (never display
// text), every word exists in both languages, and on the opened screens, in English and in
// Portuguese, each label fits its box with no word cut across lines.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/UI/UIBattlingForm.h"
#include "GameMain/Scripts/UI/UIMainForm.h"
#include "GameMain/Scripts/UI/UISettlementForm.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;
namespace fs = std::filesystem;

namespace {

bool HasLetter(const std::string& s) {
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;  // any non-ASCII byte counts as a letter
    return false;
}

// (form, node) of every label that shows display text written into a layout, and every word key.
void LayoutTexts(const nlohmann::json& n, const std::string& path, std::vector<std::string>& literals,
                 std::vector<std::string>& words) {
    if (!n.is_object()) return;
    std::string here = path + "/" + n.value("name", std::string("?"));
    for (const auto& c : n.value("components", nlohmann::json::array())) {
        if (c.value("type", std::string()) != "Text") continue;
        // A symbol a player needs no words for (a gear) is not a text.
        std::string text = c.value("text", std::string());
        if (HasLetter(text) && text != "\xE2\x9A\x99") literals.push_back(here + ": \"" + text + "\"");
        if (c.contains("word")) words.push_back(c["word"].get<std::string>());
    }
    for (const auto& k : n.value("children", nlohmann::json::array())) LayoutTexts(k, here, literals, words);
}

class FormTextsTest : public ScreensTest {
protected:
    // Every label shown under the form: it lies in its box, no word is cut, no word key shows raw.
    void CheckLabels(EnumUIForm id, const std::string& language) {
        auto* form = UIExtension::GetUIForm(GameEntry::UI(), id);
        ASSERT_NE(form, nullptr) << static_cast<int>(id);
        for (Engine::Text* t : form->gameObject()->GetComponentsInChildren<Engine::Text>(false)) {
            if (t->text().empty()) continue;
            std::string where =
                language + " " + form->gameObject()->name() + "/" + t->gameObject()->name() + ": \"" + t->text() + "\"";
            EXPECT_EQ(t->CutWords(), 0) << where << " breaks a word across lines";
            EXPECT_TRUE(t->FitsBox()) << where << " runs outside its box";
            EXPECT_FALSE(Platform::LocalizationPackage::HasWord(t->text())) << where << " shows a word key";
        }
    }
    LevelControl level;
};

}  // namespace

TEST_F(FormTextsTest, LayoutsNameWordsThatBothDictionariesHold) {
    std::vector<std::string> literals, words;
    for (const auto& e : fs::directory_iterator(fs::path(QUILLO_CONTENT_DIR) / "Assets/GameMain/UI/UIForms")) {
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        auto j = nlohmann::json::parse(ss.str(), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e.path();
        LayoutTexts(j, e.path().stem().string(), literals, words);
    }
    for (const auto& l : literals) ADD_FAILURE() << "display text written into a layout: " << l;
    EXPECT_GT(words.size(), 20u);
    for (auto lang : {Platform::PackageLanguage::English, Platform::PackageLanguage::Portuguese}) {
        Platform::LocalizationPackage::SetCurrentLanguage(lang);
        for (const auto& w : words)
            EXPECT_TRUE(Platform::LocalizationPackage::HasWord(w))
                << w << " is missing in " << Platform::LocalizationPackage::LanguageName(lang);
    }
}

TEST_F(FormTextsTest, EveryOpenedScreenFitsItsTextsInBothLanguages) {
    for (auto lang : {Platform::PackageLanguage::English, Platform::PackageLanguage::Portuguese}) {
        const std::string name = Platform::LocalizationPackage::LanguageName(lang);
        SCOPED_TRACE(name);
        Platform::LocalizationPackage::SetCurrentLanguage(lang);
        player->userData.BattleCountNum = 3;  // pause, extra food and the shop are unlocked
        player->userData.NewestEnemyAge = 2;
        player->userData.ticketSkipAd = 2;
        level.levelInitData.currentLevelType = LevelType::MainLine;
        ASSERT_NE(Open<UIMainForm>(EnumUIForm::UIMainForm, UIMainParam::Create(&level), 4), nullptr);
        CheckLabels(EnumUIForm::UIMainForm, name);
        CheckLabels(EnumUIForm::UIBattlePrepareForm, name);

        auto* page = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlePrepareForm);
        ASSERT_TRUE(Press(page->gameObject()->GetComponent<UIBehavior>()->FindButton("battle_btn")));
        FireState(BattleState::Stop, BattleState::Battling);
        Frames(4);
        auto* hud = dynamic_cast<UIBattlingForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm));
        ASSERT_NE(hud, nullptr);
        CheckLabels(EnumUIForm::UIBattlingForm, name);
        ASSERT_TRUE(Press(hud->gameObject()->GetComponent<UIBehavior>()->FindButton("pause_btn")));
        Frames(3);
        CheckLabels(EnumUIForm::UIBattlePauseForm, name);

        FireState(BattleState::Battling, BattleState::Settlement);
        Frames(3);
        ASSERT_NE(Open<UISettlementForm>(EnumUIForm::UISettlementForm,
                                         UISettlementParam::Create(true, LevelType::MainLine, 120)),
                  nullptr);
        CheckLabels(EnumUIForm::UISettlementForm, name);
        CheckLabels(EnumUIForm::UIMainForm, name);
        GameEntry::UI()->CloseAllLoadedUIForms();
        Frames(4);
    }
}
