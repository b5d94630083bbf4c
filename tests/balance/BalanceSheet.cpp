// The balance sheet: every main-line level of the chosen timelines and enemy ages played with the
// real game headless by three strategies (idle, steady, best), the player's profile carried along
// the main line by the spending rule of BalancePlay.h, written as a Markdown table and a CSV file.
//
//   quillo_balance [--timelines 1-7] [--ages 1-6] [--jobs 4] [--out docs/balance]
//
// Each timeline runs in a process of its own (the game is one per process); the profile starts
// each timeline at age 1 with nothing bought, as after travelling.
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

struct Range {
    int from, to;
};
Range ParseRange(const std::string& s) {
    auto dash = s.find('-');
    if (dash == std::string::npos) return {std::stoi(s), std::stoi(s)};
    return {std::stoi(s.substr(0, dash)), std::stoi(s.substr(dash + 1))};
}

std::string ProfileText(const Balance::Profile& p) {
    std::ostringstream s;
    s << "age " << p.age << ", food " << p.foodLevel << ", base " << p.baseLevel << ", units "
      << (p.unit3   ? 3
          : p.unit2 ? 2
                    : 1);
    return s.str();
}

// One timeline's rows as CSV lines, with a progress line for each battle.
void RunTimeline(int t, Range ages, const fs::path& csv) {
    std::ofstream out(csv);
    fs::path dir = fs::temp_directory_path() / ("quillo-balance-" + std::to_string(::getpid()));
    Balance::PlayTimeline(t, ages.from, ages.to, dir, [&](const Balance::Row& r) {
        const Balance::Outcome& o = r.outcome;
        out << t << ',' << r.enemyAge << ',' << Balance::Name(r.strategy) << ',' << '"' << ProfileText(r.profile) << '"'
            << ',' << (o.won ? "won" : "lost") << ',' << o.seconds << ',' << o.troops << ',' << o.coins << ','
            << r.battles << ',' << r.affordable << ',' << (r.evolveAffordable ? 1 : 0) << '\n';
        out.flush();
        std::fprintf(stderr, "[balance] timeline %d age %d %-6s %s %6.1f s, %d troops, %lld coins\n", t, r.enemyAge,
                     Balance::Name(r.strategy), o.won ? "won " : "lost", o.seconds, o.troops,
                     static_cast<long long>(o.coins));
    });
}

}  // namespace

int main(int argc, char** argv) {
    Range timelines{1, 7}, ages{1, 6};
    int jobs = 4;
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
        else {
            std::cerr << "unknown option " << k << "\n";
            return 2;
        }
    }
    Engine::Debug::SetEcho(false);
    fs::path parts = fs::temp_directory_path() / ("quillo-balance-parts-" + std::to_string(::getpid()));
    fs::create_directories(parts);
    int running = 0;
    for (int t = timelines.from; t <= timelines.to; ++t) {
        if (running >= jobs) {
            ::wait(nullptr);
            --running;
        }
        pid_t pid = ::fork();
        if (pid == 0) {
            RunTimeline(t, ages, parts / (std::to_string(t) + ".csv"));
            std::_Exit(0);
        }
        if (pid > 0) ++running;
    }
    while (running-- > 0) ::wait(nullptr);

    if (!out.parent_path().empty()) fs::create_directories(out.parent_path());
    std::ofstream csv(out.string() + ".csv"), md(out.string() + ".md");
    csv << "timeline,enemy_age,strategy,profile,result,battle_s,troops,coins,battles,upgrades_affordable,evolve_"
           "affordable\n";
    md << "| Timeline | Enemy age | Strategy | Profile | Result | Battle s | Troops | Coins | Battles | Upgrades "
          "affordable | "
          "Evolve affordable |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int t = timelines.from; t <= timelines.to; ++t) {
        std::ifstream in(parts / (std::to_string(t) + ".csv"));
        std::string line;
        while (std::getline(in, line)) {
            csv << line << '\n';
            // The profile is the one quoted field.
            std::vector<std::string> cells;
            std::string cell;
            bool quoted = false;
            for (char c : line) {
                if (c == '"')
                    quoted = !quoted;
                else if (c == ',' && !quoted)
                    cells.push_back(cell), cell.clear();
                else
                    cell += c;
            }
            cells.push_back(cell);
            md << '|';
            for (size_t i = 0; i < cells.size(); ++i)
                md << ' ' << (i == cells.size() - 1 ? (cells[i] == "1" ? "yes" : "no") : cells[i]) << " |";
            md << '\n';
        }
    }
    fs::remove_all(parts);
    std::fprintf(stderr, "[balance] wrote %s.md and %s.csv\n", out.c_str(), out.c_str());
    return 0;
}
