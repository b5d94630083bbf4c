// Start-up of the real game in a fresh process: App::Run headless, from main to the game procedure
// with the main line set up, content verification and skeleton parsing included. The frames of
// preload's 2.5 s wait are not work and are left out. Prints "<wall ms> <cpu ms>" and exits.
// Usage: quillo_startup_probe DATA_DIR
#include <time.h>

#include <chrono>
#include <cstdio>

#include "App/Options.h"
#include "App/Run.h"
#include "Engine/Debug.h"
#include "Engine/Loop.h"
#include "Framework/Components/ProcedureComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Procedure/ProcedureLevel.h"
#include "GameMain/Scripts/Procedure/Procedures.h"

namespace {
struct Clocks {
    double wall, cpu;
};
Clocks Now() {
    timespec c{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
    double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return {wall, c.tv_sec * 1e3 + c.tv_nsec / 1e6};
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillo_startup_probe DATA_DIR\n");
        return 2;
    }
    const Clocks start = Now();
    Engine::Debug::SetEcho(false);
    Clocks last = start, waited{0, 0};
    bool wasWaiting = false, reached = false;
    // Runs once a frame after the framework update: a frame that ended inside preload's wait is
    // waiting time, up to the frame in which the game procedure has its controller.
    Engine::Loop::Instance().AddHook(Engine::FramePhase::PostUpdate, [&](float) {
        Clocks now = Now();
        auto* procedures = Quillo::GameEntry::Procedure();
        auto* current = procedures ? procedures->CurrentProcedure() : nullptr;
        auto* preload = dynamic_cast<Quillo::ProcedurePreload*>(current);
        bool waiting =
            preload && preload->Duration() > 0 && preload->Duration() < Quillo::ProcedurePreload::kWaitSeconds;
        if (waiting && wasWaiting) {
            waited.wall += now.wall - last.wall;
            waited.cpu += now.cpu - last.cpu;
        }
        wasWaiting = waiting;
        last = now;
        auto* level = dynamic_cast<Quillo::ProcedureLevel*>(current);
        if (level && level->Level()) {
            reached = true;
            std::printf("%.3f %.3f\n", now.wall - start.wall - waited.wall, now.cpu - start.cpu - waited.cpu);
            std::fflush(stdout);
            Engine::Loop::Instance().RequestQuit();
        }
    });
    App::Options o;
    o.headless = true;
    o.frames = 2000;
    o.dataDir = argv[1];
    o.seed = 1;
    int code = App::Run(o);
    return reached ? code : 3;
}
