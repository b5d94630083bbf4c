// The balance sheet: every main-line level of the chosen timelines and enemy ages played with the
// real game headless by three strategies (idle, steady, best), the player's profile carried along
// the main line by the spending rule of BalancePlay.h, written as a Markdown table and a CSV file.
//
//   quillo_balance [--timelines 1-7] [--ages 1-6] [--jobs 4] [--dungeons yes|no] [--out docs/balance]
//
// Each timeline, and the dungeons' first levels, run in a process of their own (the game is one per
// process); the profile starts each timeline at age 1 with nothing bought, as after travelling.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "balance/BalancePlay.h"

namespace fs = std::filesystem;

namespace {

// Both ends are included: "2-4" means 2, 3 and 4, and main's loops run with <= up to the second
// number. A range whose end lies below its start queues no timelines.
struct Range {
    int from, to;
};
// Splits at the first dash: "3" gives {3, 3} and "2-5" gives {2, 5}. Text without a leading number
// on either side makes std::stoi throw, and nothing here catches it.
Range ParseRange(const std::string& s) {
    auto dash = s.find('-');
    if (dash == std::string::npos) return {std::stoi(s), std::stoi(s)};
    return {std::stoi(s.substr(0, dash)), std::stoi(s.substr(dash + 1))};
}

// The text holds commas, so RunTimeline puts it in quotes and the splitter in main keeps quoted
// commas inside the cell. The skill count is a separate argument because it comes from the
// battle's outcome, not from the profile.
std::string ProfileText(const Balance::Profile& p, int skills) {
    std::ostringstream s;
    // The highest unlocked unit decides the number: unit3 prints 3 whatever unit2 says, and with
    // neither set it prints 1.
    s << "age " << p.age << ", food " << p.foodLevel << ", base " << p.baseLevel << ", units "
      << (p.unit3   ? 3
          : p.unit2 ? 2
                    : 1)
      << ", skills " << skills;
    return s.str();
}

const char* Result(const Balance::Outcome& o) {
    return o.won ? "won" : "lost";
}

// Goes to stderr, apart from the result files. The cast makes the coins match %lld whatever
// integer type the outcome stores them in.
void Progress(const std::string& what, const char* strategy, const Balance::Outcome& o) {
    std::fprintf(stderr, "[balance] %s %-6s %s %6.1f s, %d troops, %d of %d skills, %lld coins\n", what.c_str(),
                 strategy, o.won ? "won " : "lost", o.seconds, o.troops, o.skillsUsed, o.skillsEquipped,
                 static_cast<long long>(o.coins));
}

// The process id is read at each call, so every forked child gets a directory of its own and
// battles running side by side don't share one.
fs::path ScratchDir() {
    return fs::temp_directory_path() / ("quillo-balance-" + std::to_string(::getpid()));
}

// One timeline's rows as CSV lines, with a progress line for each battle.
void RunTimeline(int t, Range ages, const fs::path& csv) {
    std::ofstream out(csv);
    Balance::PlayTimeline(t, ages.from, ages.to, ScratchDir(), [&](const Balance::Row& r) {
        const Balance::Outcome& o = r.outcome;
        // A row has fourteen fields in the order of the CSV header in main: eleven are written
        // here, the last three come from the next-age battle below.
        out << t << ',' << r.enemyAge << ',' << Balance::Name(r.strategy) << ',' << '"'
            << ProfileText(r.profile, o.skillsEquipped) << '"' << ',' << Result(o) << ',' << o.seconds << ','
            << o.troops << ',' << o.coins << ',' << r.battles << ',' << r.affordable << ','
            << (r.evolveAffordable ? "yes" : "no") << ',';
        // Without a next age the two commas follow the one already written, which leaves three
        // empty fields and keeps the row at fourteen.
        if (r.hasNextAge)
            out << Result(r.nextAge) << ',' << r.nextAge.seconds << ',' << (r.harder ? "yes" : "no");
        else
            out << ",,";
        out << '\n';
        // Puts each row on disk as soon as it is known, so the rows already played survive if a
        // later battle ends the process.
        out.flush();
        Progress("timeline " + std::to_string(t) + " age " + std::to_string(r.enemyAge), Balance::Name(r.strategy), o);
        if (r.hasNextAge)
            Progress("timeline " + std::to_string(t) + " age " + std::to_string(r.enemyAge + 1) + " (age " +
                         std::to_string(r.enemyAge) + "'s profile)",
                     "steady", r.nextAge);
    });
}

// The first level of each dungeon, as a player who has just opened it.
void RunDungeons(const fs::path& csv) {
    std::ofstream out(csv);
    for (auto m : {Balance::Dungeon::ZombieRush, Balance::Dungeon::Legends})
        for (auto s : {Balance::Strategy::Idle, Balance::Strategy::Steady, Balance::Strategy::Best}) {
            // Only best play is tried with several mixes, each a whole battle; idle and steady
            // play once and pass no mix.
            Balance::Outcome o =
                s == Balance::Strategy::Best
                    ? Balance::BestOf(3, [&](Balance::Mix x) { return Balance::PlayDungeon(ScratchDir(), m, s, x); })
                    : Balance::PlayDungeon(ScratchDir(), m, s);
            // Dungeon rows share the main line's columns: the dungeon's name stands under the
            // timeline and its level, 1, under the enemy age. Eight fields are filled and the six
            // closing commas add six empty ones, fourteen in all.
            out << Balance::Name(m) << ",1," << Balance::Name(s) << ",\"timeline 1, main line at enemy age "
                << Balance::OpeningAge(m) << "\"," << Result(o) << ',' << o.seconds << ',' << o.troops << ',' << o.coins
                << ",,,,,,\n";
            out.flush();
            Progress(std::string(Balance::Name(m)) + " level 1", Balance::Name(s), o);
        }
}

}  // namespace

// Forks one child per part, each writing its own CSV file, then joins the files in a fixed order
// once the children are done. The order of the rows therefore doesn't depend on which child
// finishes first. An unknown option returns 2 before anything is played.
int main(int argc, char** argv) {
    Range timelines{1, 7}, ages{1, 6};
    int jobs = 4;
    bool dungeons = true;
    fs::path out = "docs/balance";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--timelines")
            timelines = ParseRange(v);
        else if (k == "--ages")
            ages = ParseRange(v);
        else if (k == "--jobs")
            jobs = std::max(1, std::stoi(v));
        else if (k == "--out")
            out = v;
        else if (k == "--dungeons")
            dungeons = v != "no";
        else {
            std::cerr << "unknown option " << k << "\n";
            return 2;
        }
    }
    // Set before the forks, so each child inherits it.
    Engine::Debug::SetEcho(false);
    // Named once, before the forks, so parent and children agree on the directory; a name built
    // from the process id inside a child would differ.
    fs::path parts = fs::temp_directory_path() / ("quillo-balance-parts-" + std::to_string(::getpid()));
    fs::create_directories(parts);
    // Part 0 is the dungeons, parts 1..7 the timelines.
    std::vector<int> jobsToRun;
    // The dungeons are played first but come last in the sheet; the order of writing is set
    // separately further down.
    if (dungeons) jobsToRun.push_back(0);
    for (int t = timelines.from; t <= timelines.to; ++t) jobsToRun.push_back(t);
    int running = 0;
    for (int part : jobsToRun) {
        // With 4 jobs the fifth part waits here until any one child ends. Jobs is at least 1, so
        // this never waits before a child has been started.
        if (running >= jobs) {
            ::wait(nullptr);
            --running;
        }
        pid_t pid = ::fork();
        if (pid == 0) {
            const fs::path file = parts / (std::to_string(part) + ".csv");
            if (part == 0)
                RunDungeons(file);
            else
                RunTimeline(part, ages, file);
            // Ends the child here, or it would go on through the loop, fork parts of its own and
            // write the sheet too. _Exit runs no destructors, but the part's file is already
            // closed, as its stream ended with RunTimeline or RunDungeons.
            std::_Exit(0);
        }
        // Counts only children that exist, so the closing wait loop matches the forks that
        // succeeded.
        if (pid > 0) ++running;
    }
    while (running-- > 0) ::wait(nullptr);

    // A bare name such as "sheet" has an empty parent path, and there is no directory to make for
    // it.
    if (!out.parent_path().empty()) fs::create_directories(out.parent_path());
    // The endings are appended rather than replaced, so a name with a dot keeps it: "run.1" gives
    // run.1.csv and run.1.md.
    std::ofstream csv(out.string() + ".csv"), md(out.string() + ".md");
    // These columns must stay in step with the rows of RunTimeline and RunDungeons, which are
    // copied below unchanged.
    csv << "timeline,enemy_age,strategy,profile,result,battle_s,troops,coins,battles,upgrades_affordable,evolve_"
           "affordable,next_age_result,next_age_s,next_age_harder\n";
    // Written once above the main line and again above the dungeons, since a new Markdown table
    // needs its own head. Its fourteen columns follow the CSV's.
    const char* header =
        "| Timeline | Enemy age | Strategy | Profile | Result | Battle s | Troops | Coins | Battles | Upgrades "
        "affordable | Evolve affordable | Next age, same profile | Next age s | Next age harder |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    // This text is fixed and nothing checks it against the code that plays, so a change to the
    // strategies, the spending rule or the skills has to be made here as well.
    md << "# Balance sheet\n\n"
          "Real battles of the game headless. Idle sends nothing; steady sends the cheapest unit whenever "
          "food allows; best keeps the fastest of its mixes (saving for the strongest or second-strongest "
          "unlocked unit, one cheapest troop after each strongest, or the strongest affordable whenever it "
          "can) and presses each equipped skill's button once a battle when it pays: the buff right before "
          "the strongest troop, freeze, morale, shockwave and recover while our troops fight, decoys, push "
          "and meteors once enemies are on the field.\n\n"
          "The profile: a timeline starts at age 1 with nothing bought, as travelling leaves it. A level "
          "lost by steady play is replayed after its coins bought upgrades (units first, then the cheaper of "
          "food speed and base health). Before a new enemy age the player evolves, replaying the newest "
          "level until its coins pay the evolve and the second unit. Skills: skill slots open only when "
          "travelling (each slot whose feature row holds: two on timeline 2, three from timeline 3, none on "
          "timeline 1). Blue bottles buy single draws of 8: travelling out of timeline 1 pays 9 (evolving "
          "there pays none, as it first sets the newest enemy age back below the skill feature's age 4), each "
          "later timeline 9 per evolve and 9 for its travel. So timeline 2 has one skill at age 1 and two "
          "from age 2, later timelines three. Draws are random, so the sheet takes the Skill table's first "
          "skills at level 1: freeze, morale, buff, in slot order. "
          "Each steady row also replays its profile against the next enemy age.\n\n"
          "## Main line\n\n"
       << header;
    std::vector<int> order;
    for (int t = timelines.from; t <= timelines.to; ++t) order.push_back(t);
    if (dungeons) order.push_back(0);
    for (int part : order) {
        if (part == 0)
            md << "\n## First level of each dungeon\n\nThe dungeon's own rows give the player's units, base and "
                  "food speed.\n\n"
               << header;
        std::ifstream in(parts / (std::to_string(part) + ".csv"));
        std::string line;
        while (std::getline(in, line)) {
            // The CSV takes the line as it is, quotes included; only the Markdown table needs it
            // split into cells.
            csv << line << '\n';
            // The profile is the one quoted field.
            std::vector<std::string> cells;
            std::string cell;
            // Each quote flips this and is itself dropped, so "age 1, food 0" in quotes becomes
            // one cell with its comma, while commas outside quotes end a cell.
            bool quoted = false;
            for (char c : line) {
                if (c == '"')
                    quoted = !quoted;
                else if (c == ',' && !quoted)
                    cells.push_back(cell), cell.clear();
                else
                    cell += c;
            }
            // No comma follows the last field, so it is added here; a dungeon row, which ends in a
            // comma, gets its last empty cell this way.
            cells.push_back(cell);
            md << '|';
            for (const std::string& c : cells) md << ' ' << c << " |";
            md << '\n';
        }
    }
    // Only now, after every part has been read into both files.
    fs::remove_all(parts);
    std::fprintf(stderr, "[balance] wrote %s.md and %s.csv\n", out.c_str(), out.c_str());
    return 0;
}
