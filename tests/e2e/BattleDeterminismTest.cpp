// A whole main-line battle, played by events on the shipped tables, replays identically: the
// same seed and inputs give the same event record and the same final unit positions, twice in one
// process and once more in a fresh one.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "Framework/Entity/Entity.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Player/SkillSlot.h"
#include "GameMain/Scripts/Data/Skill/EnumSkill.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "support/BattleDriver.h"

extern char** environ;

using namespace Quillo;
namespace fs = std::filesystem;

namespace {

constexpr const char* kChildOut = "QUILLO_DETERMINISM_OUT";

struct Outcome {
    uint64_t events = 0;
    uint64_t positions = 0;
    size_t records = 0;
    int kills = 0;
    int shots = 0;
    int skills = 0;
    bool operator==(const Outcome&) const = default;
};

uint64_t Mix(uint64_t h, const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Ranged and melee troops of the first age every 1.5 s, and the three skills, from frame 60.
Outcome PlayBattle(uint64_t seed) {
    Outcome out;
    TestSupport::BattleDriver d(fs::temp_directory_path() / ("quillo-determinism-" + std::to_string(::getpid())), true,
                                seed);
    EXPECT_TRUE(d.RunIntoLevel());
    LevelControl* level = d.Level();
    if (!level || !level->dataPlayer) return out;
    UserData& u = level->dataPlayer->userData;
    u.skillSlots = {SkillSlot(SkillSlotState::Equipped, EnumSkill::Meteors),
                    SkillSlot(SkillSlotState::Equipped, EnumSkill::Freeze),
                    SkillSlot(SkillSlotState::Equipped, EnumSkill::Morale)};
    for (EnumSkill s : {EnumSkill::Meteors, EnumSkill::Freeze, EnumSkill::Morale})
        u.CollectedSkills.Set(static_cast<int32_t>(s), std::make_tuple(1, 1, 1));

    const int start = d.FrameNumber();
    d.Fire(ReloadLevelEventArgs::Create(LevelType::MainLine, 1, 1));
    // The bases of the new level arrive a few frames after the battle starts, and only bases that
    // are there get their health; entering Battling again gives it to them.
    d.At(start + 20, [&d] { d.Fire(ChangeBattleStateEventArgs::Create(BattleState::Battling)); });
    const int troops[] = {10101, 10102, 10103, 10102};
    for (int i = 0; i < 40; ++i)
        d.At(start + 60 + i * 90, [&d, id = troops[i % 4]] { d.Fire(SendTroopEventArgs::Create(id)); });
    d.At(start + 900, [&d] { d.Fire(UseSkillEventArgs::Create(0)); });
    d.At(start + 1200, [&d] { d.Fire(UseSkillEventArgs::Create(1)); });
    d.At(start + 1500, [&d] { d.Fire(UseSkillEventArgs::Create(2)); });

    std::map<int, bool> seenShots;
    for (int f = 0; f < 60 * 90 && level->battleState != BattleState::Settlement; ++f) {
        d.Frame();
        for (auto& [id, e] : level->entityLoader->GetAllEntities())
            if (e && dynamic_cast<EntityBallisticObject*>(e->Logic())) seenShots[id] = true;
    }
    d.Frames(30);
    out.events = d.Hash();
    out.records = d.Records().size();
    out.kills = static_cast<int>(d.RecordsOf("KillEnemyUnitEventArgs").size());
    out.skills = static_cast<int>(d.RecordsOf("UseSkillEventArgs").size());
    out.shots = static_cast<int>(seenShots.size());
    uint64_t h = 1469598103934665603ull;
    for (auto& [id, e] : level->entityLoader->GetAllEntities()) {
        if (!e) continue;
        Engine::Vector3 p = e->Handle()->transform()->position();
        // In id order, not by id: serial ids keep counting across battles of one process.
        h = Mix(h, &p.x, sizeof p.x);
        h = Mix(h, &p.y, sizeof p.y);
    }
    out.positions = h;
    return out;
}

std::string Text(const Outcome& o) {
    return std::to_string(o.events) + " " + std::to_string(o.positions) + " " + std::to_string(o.records) + " " +
           std::to_string(o.kills) + " " + std::to_string(o.shots) + " " + std::to_string(o.skills);
}

// The same battle in a new process of this binary; its outcome as text, empty on failure.
std::string PlayInFreshProcess() {
    fs::path file = fs::temp_directory_path() / ("quillo-determinism-child-" + std::to_string(::getpid()));
    fs::remove(file);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildOut) + "=" + file.string());
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=BattleDeterminism.ChildPlaysOnce";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    fs::remove(file);
    return line;
}

}  // namespace

TEST(BattleDeterminism, SameSeedSameBattle) {
    if (std::getenv(kChildOut)) GTEST_SKIP() << "runs in the parent only";
    const Outcome first = PlayBattle(42);
    // The battle really happened: fights, shots, kills and all three skills.
    EXPECT_GT(first.records, 30u);
    EXPECT_GT(first.kills, 0);
    EXPECT_GT(first.shots, 0);
    EXPECT_EQ(first.skills, 3);
    const Outcome second = PlayBattle(42);
    EXPECT_EQ(Text(first), Text(second));
    EXPECT_EQ(PlayInFreshProcess(), Text(first));
}

TEST(BattleDeterminism, ChildPlaysOnce) {
    const char* out = std::getenv(kChildOut);
    if (!out) GTEST_SKIP() << "started by SameSeedSameBattle";
    std::ofstream(out) << Text(PlayBattle(42)) << "\n";
}
