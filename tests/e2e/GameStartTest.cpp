// From start-up into the game procedure: the agreement, the scene, the first save and the autosave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/Debug.h"
#include "Engine/Loop.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Framework/AtomicFile.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Camera/CameraControl.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Level/LevelManager.h"
#include "GameMain/Scripts/Procedure/Procedures.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIAgreementForm.h"
#include "GameMain/Scripts/UI/UIUpdateResourceForm.h"
#include "Platform/PlayerPrefs.h"
#include "e2e/QuilloProcess.h"
#include "support/BattleDriver.h"

using namespace Quillo;
namespace fs = std::filesystem;

namespace {

// Names a path without creating or clearing it. The process id keeps parallel test processes
// apart, and the name must differ between tests of one process.
fs::path Scratch(const char* name) {
    return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
}

// The agreement form copy preload shows (not the template under the inactive holder).
UIAgreementForm* ShownAgreementForm() {
    // Passing false leaves out inactive objects, which is what excludes the template. A form
    // already marked as destroyed is skipped too, so null means that no form is on show, and the
    // tests can poll for that.
    for (Engine::Scene* s : Engine::World::Instance().Scenes())
        for (auto& r : s->roots())
            for (UIAgreementForm* f : r->GetComponentsInChildren<UIAgreementForm>(false))
                if (!f->gameObject()->IsDestroyed()) return f;
    return nullptr;
}

// The tests use this file as their sign of a save: they delete it, let frames pass and look
// whether it has come back.
bool SaveExists(const TestSupport::BattleDriver& d) {
    return fs::exists(d.DataDir() / "player.es3");
}

}  // namespace

TEST(GameStartTest, AcceptingTheAgreementLeadsIntoTheGameSceneWithTheFirstSave) {
    TestSupport::BattleDriver d(Scratch("quillo-start-accept-"), /*agreed=*/false);
    ASSERT_TRUE(d.RunUntil<ProcedurePreload>(200));
    // The form waits for everything to load, then stays until the player answers.
    UIAgreementForm* form = nullptr;
    // Polls frame by frame and stops at the first one that shows the form; after 300 frames
    // without it the assertion below fails instead of the test hanging.
    for (int i = 0; i < 300 && !form; ++i) {
        d.Frame();
        form = ShownAgreementForm();
    }
    ASSERT_NE(form, nullptr);
    // Long enough for preload to move on if it did not wait. The pointer comparison below also
    // shows that the form was not closed and opened again meanwhile.
    d.Frames(300);
    EXPECT_TRUE(dynamic_cast<ProcedurePreload*>(d.Current())) << "preload must wait for the agreement";
    EXPECT_EQ(ShownAgreementForm(), form);
    EXPECT_FALSE(SaveExists(d));

    form->OnYesButtonClick();
    d.Frame();
    EXPECT_EQ(ShownAgreementForm(), nullptr);
    // 2.5 s of game time after the agreement, then scene loading.
    d.Frames(140);
    EXPECT_TRUE(dynamic_cast<ProcedurePreload*>(d.Current()));
    ASSERT_TRUE(d.RunIntoLevel(200));
    EXPECT_TRUE(SaveExists(d));
    // An unreadable file becomes empty text, so the search below fails with a message rather than
    // on an empty optional.
    auto settings = GameFramework::AtomicFile::ReadAll((d.DataDir() / "settings.json").string()).value_or("");
    EXPECT_NE(settings.find("\"Agreement\": true"), std::string::npos) << settings;

    // The game scene: the battlefield's anchors and the camera.
    LevelManager* manager = d.Level()->levelManager;
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->ourBase, nullptr);
    EXPECT_NE(manager->enemyBase, nullptr);
    EXPECT_NE(manager->defaultTargetPoint, nullptr);
    EXPECT_LT(manager->ourBase->position().x, manager->enemyBase->position().x);
    // The lane edges bound the units: colliders on the lane-edge layer, one pair active at a time.
    int edgeLayer = Engine::LayerMask::NameToLayer("BattleLaneEdge");
    ASSERT_GE(edgeLayer, 0);
    // One of the two edges is inactive, so the colliders are collected with true; otherwise the
    // inactive edge would yield none.
    for (Engine::Transform* edge : {manager->mainlineEdge, manager->zombieRushEdge}) {
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->gameObject()->GetComponentsInChildren<Engine::EdgeCollider2D>(true).size(), 2u);
        EXPECT_EQ(edge->GetChild(0)->gameObject()->layer(), edgeLayer);
    }
    // Unequal flags mean that exactly one edge is active, without fixing which one.
    EXPECT_NE(manager->mainlineEdge->gameObject()->activeSelf(), manager->zombieRushEdge->gameObject()->activeSelf());
    ASSERT_NE(d.Level()->cameraControl, nullptr);
    EXPECT_FLOAT_EQ(d.Level()->cameraControl->OrthographicSize(), 7.8f);
    // The controller set the main line up in Stop with the player's base shown.
    d.Frames(5);
    EXPECT_EQ(d.Level()->battleState, BattleState::Stop);
    EXPECT_EQ(d.Level()->levelInitData.currentLevelType, LevelType::MainLine);
    EXPECT_EQ(d.Level()->levelInitData.currentLevel, 1);
    EXPECT_TRUE(d.Level()->IsSet(d.Level()->levelConstData.ourBase, d.Level()->levelConstData.ourBaseId));
    EXPECT_TRUE(d.Level()->IsSet(d.Level()->levelConstData.enemyBase, d.Level()->levelConstData.enemyBaseId));
}

TEST(GameStartTest, DecliningTheAgreementQuitsWithoutASave) {
    TestSupport::BattleDriver d(Scratch("quillo-start-decline-"), /*agreed=*/false);
    UIAgreementForm* form = nullptr;
    // The limit of 500 frames covers both waits of the test above: 200 to reach preload and 300
    // for the form.
    for (int i = 0; i < 500 && !form; ++i) {
        d.Frame();
        form = ShownAgreementForm();
    }
    ASSERT_NE(form, nullptr);
    form->OnCancelButtonClick();
    // Declining only sets a request that the loop would act on. The driver steps the frames
    // itself, so the flag can be read here.
    EXPECT_TRUE(Engine::Loop::Instance().QuitRequested());
    EXPECT_FALSE(SaveExists(d));
}

TEST(GameStartTest, AutosaveEveryTenSecondsOfRealTime) {
    TestSupport::BattleDriver d(Scratch("quillo-start-autosave-"));
    ASSERT_TRUE(d.RunIntoLevel());
    auto* player = d.Level()->dataPlayer;
    ASSERT_NE(player, nullptr);
    player->SaveData();  // the countdown starts from a save
    // With the file gone, its return can only come from a later save.
    fs::remove(d.DataDir() / "player.es3");
    d.Frames(95, 0.1f);  // 9.5 s
    EXPECT_FALSE(SaveExists(d));
    // 95 + 6 frames of 0.1 s make 10.1 s since the save, just past the interval.
    d.Frames(6, 0.1f);  // past 10 s
    EXPECT_TRUE(SaveExists(d));
    fs::remove(d.DataDir() / "player.es3");
    // The second round shows that the countdown starts again after an autosave: 19.6 s in total is
    // still too early for the second one, 20.2 s is past it.
    d.Frames(95, 0.1f);
    EXPECT_FALSE(SaveExists(d));
    d.Frames(6, 0.1f);
    EXPECT_TRUE(SaveExists(d));

    // Paused after a settlement: no autosave until the reset.
    d.Level()->Pause();
    fs::remove(d.DataDir() / "player.es3");
    // 15 s, half an interval more than an autosave would need if the countdown were still running.
    d.Frames(150, 0.1f);
    EXPECT_FALSE(SaveExists(d));
}

TEST(GameStartTest, ADataDirectoryDeletedWhileRunningGetsItsSettingsAndPreferencesBack) {
    TestSupport::BattleDriver d(Scratch("quillo-start-deleted-"));
    ASSERT_TRUE(d.RunIntoLevel());
    auto* player = d.Level()->dataPlayer;
    ASSERT_NE(player, nullptr);
    // Set before the directory goes, so the value can only reach the new file from memory.
    Platform::PlayerPrefs::SetString("DeletedDirectoryTest", "in memory");
    fs::remove_all(d.DataDir());
    // Saving the profile is the only trigger here: the same call has to make the directory again
    // and bring back the settings and preferences, not just player.es3.
    EXPECT_TRUE(player->SaveData());
    EXPECT_TRUE(SaveExists(d));
    auto settings = GameFramework::AtomicFile::ReadAll((d.DataDir() / "settings.json").string()).value_or("");
    EXPECT_NE(settings.find("\"Agreement\": true"), std::string::npos) << settings;
    auto prefs = GameFramework::AtomicFile::ReadAll((d.DataDir() / "prefs.json").string()).value_or("");
    EXPECT_NE(prefs.find("in memory"), std::string::npos) << prefs;
    // The preferences are reached through static calls, so the key would otherwise stay behind for
    // later tests in this process.
    Platform::PlayerPrefs::DeleteKey("DeletedDirectoryTest");
}

TEST(GameStartTest, LeavingTheGameProcedureSavesTheProfile) {
    TestSupport::BattleDriver d(Scratch("quillo-start-leave-"));
    ASSERT_TRUE(d.RunIntoLevel());
    // The first save is removed so that the check after the scene change sees the one made on
    // leaving.
    fs::remove(d.DataDir() / "player.es3");
    d.Fire(ChangeSceneEventArgs::Create(2));
    d.Frames(3);
    EXPECT_TRUE(SaveExists(d));
    // Scene loading loads the game scene again and re-enters the game procedure.
    ASSERT_TRUE(d.RunIntoLevel(100));
    EXPECT_NE(Engine::GameObject::Find("LevelManager"), nullptr);
}

TEST(GameStartTest, TheExecutableReachesTheGameSceneWhenAgreed) {
    fs::path dir = Scratch("quillo-start-run-");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The agreement is stored before the start, so preload has no form to wait for and the run
    // needs no input.
    GameFramework::AtomicFile::Write((dir / "settings.json").string(), R"({"Agreement": true})");
    E2E::RunResult r = E2E::RunQuillo("--headless --frames 900 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Load scene 'Assets/GameMain/Scenes/Main/Main.scene' OK."), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "player.es3"));
    fs::remove_all(dir);
}

TEST(GameStartTest, PreloadHandsOverOnTheSixthReadyUpdateOfHalfASecond) {
    fs::path dir = Scratch("quillo-start-wait-");
    TestSupport::BattleDriver d(dir);
    ASSERT_TRUE(d.RunUntil<ProcedurePreload>(200));
    auto* preload = dynamic_cast<ProcedurePreload*>(d.Current());
    // The duration stays 0 while preload is still waiting, so the loop ends on the first update
    // that counts. If that never comes, the assertion below reports it after 300 frames.
    for (int i = 0; i < 300 && preload->Duration() == 0; ++i) d.Frame(0.5f);
    ASSERT_EQ(preload->Duration(), 0.5f) << "the first update that finds everything ready and agreed";
    d.Frames(4, 0.5f);
    // The first update plus four more give 5 x 0.5 = 2.5, which floats hold exactly, so comparing
    // with == is fine. Reaching 2.5 does not yet switch the procedure; the next update does.
    EXPECT_EQ(preload->Duration(), 2.5f);
    EXPECT_EQ(d.Current(), preload);
    d.Frame(0.5f);
    EXPECT_TRUE(dynamic_cast<ProcedureLoadingScene*>(d.Current()));
}

TEST(GameStartTest, StoredVolumesApplyFromTheFirstFrameAndAMissingSceneRowWarns) {
    // The settings text given here must carry the agreement as well, or preload would wait for an
    // answer.
    TestSupport::BattleDriver d(Scratch("quillo-start-volume-"), true, 1,
                                R"({"Agreement": true, "Setting.MusicVolume": 0})");
    ASSERT_TRUE(d.RunIntoLevel());
    // A stored 0 has to count as a real value and not as a missing one; SFX has no entry in the
    // settings and stays at 1.
    EXPECT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), "Music"), 0.0f);
    EXPECT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), "SFX"), 1.0f);

    // Created only now, so the warning found below belongs to the scene change and not to the
    // start.
    Engine::LogCapture logs;
    d.Fire(ChangeSceneEventArgs::Create(99));
    d.Frames(5);
    // Without a scene row there is nothing to load, so the procedure stays in scene loading
    // instead of entering the game.
    EXPECT_TRUE(dynamic_cast<ProcedureLoadingScene*>(d.Current()));
    EXPECT_TRUE(logs.Contains("Can not can scene data id :'99'."));
    EXPECT_EQ(Engine::GameObject::Find("LevelManager"), nullptr) << "the game scene was unloaded";
}

TEST(GameStartTest, TheLoadingFormStaysUntilTheMainScreenReportsItIsOpen) {
    TestSupport::BattleDriver d(Scratch("quillo-start-loading-"));
    ASSERT_TRUE(d.RunIntoLevel());
    // Counts forms that are active and not destroyed, checking the root and the form itself. The
    // inactive template does not count, so 0 is possible while it still exists.
    auto shownForms = [] {
        int n = 0;
        for (Engine::Scene* s : Engine::World::Instance().Scenes())
            for (auto& r : s->roots())
                if (!r->IsDestroyed())
                    for (auto* f : r->GetComponentsInChildren<UIUpdateResourceForm>(false))
                        n += f->gameObject()->IsDestroyed() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(shownForms(), 1);
    d.Fire(OpenMainFormSuccessEventArgs::Create());
    d.Frames(2);
    EXPECT_EQ(shownForms(), 0);
    EXPECT_NE(GameEntry::BuiltinData()->UpdateResourceFormTemplate(), nullptr) << "the template itself stays";
    // The form is already gone, so a second report has nothing to close. There is no expectation
    // here: the test only has to get through these frames.
    d.Fire(OpenMainFormSuccessEventArgs::Create());
    d.Frames(2);
}

TEST(GameStartTest, TheExecutableAcceptsOrDeclinesThroughItsInputScript) {
    fs::path dir = Scratch("quillo-start-input-");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The sub name is used for both the script file and the data directory, so the two runs share
    // no save or settings and the second one is asked for the agreement again.
    auto run = [&](const char* button, const char* sub) {
        fs::path script = dir / (std::string(sub) + ".json");
        // The press comes at frame 200, when the form has to be on show; the other 700 of the 900
        // frames are for the delay and the scene loading.
        GameFramework::AtomicFile::Write(
            script.string(), std::string(R"([{"frame": 200, "press": "UIAgreementForm/)") + button + "\"}]");
        return E2E::RunQuillo("--headless --frames 900 --data-dir " + (dir / sub).string() + " --input " +
                              script.string());
    };
    E2E::RunResult accepted = run("Accept", "accept");
    EXPECT_EQ(accepted.code, 0) << accepted.output;
    EXPECT_NE(accepted.output.find("Load scene 'Assets/GameMain/Scenes/Main/Main.scene' OK."), std::string::npos)
        << accepted.output;
    EXPECT_TRUE(fs::exists(dir / "accept" / "player.es3"));
    // The first save holds the defaults of a new profile.
    auto save = GameFramework::AtomicFile::ReadAll((dir / "accept" / "player.es3").string()).value_or("");
    EXPECT_NE(save.find("userData"), std::string::npos);
    EXPECT_NE(save.find("CurrentTimeline"), std::string::npos);

    E2E::RunResult declined = run("btnCancel", "decline");
    // Declining is a normal way to quit and also ends with code 0, so only the missing scene load
    // and the missing save tell the two runs apart.
    EXPECT_EQ(declined.code, 0) << declined.output;
    EXPECT_EQ(declined.output.find("Load scene"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "decline" / "player.es3"));
    fs::remove_all(dir);
}
