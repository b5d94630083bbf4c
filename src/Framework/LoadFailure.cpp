/*
 * Keeps one mutex-guarded string for all three calls; an empty string means no failure, so an
 * empty problem text is logged but never kept.
 */
#include "Framework/LoadFailure.h"

#include <mutex>

#include "Framework/Log.h"

namespace GameFramework {
namespace {
std::mutex g_mutex;
std::string g_fatal;
}  // namespace

void LoadFailure::ReportFatal(const std::string& problem) {
    Log::Error("The game can not go on: {0}.", problem);
    std::lock_guard l(g_mutex);
    if (g_fatal.empty()) g_fatal = problem;
}

std::string LoadFailure::Fatal() {
    std::lock_guard l(g_mutex);
    return g_fatal;
}

void LoadFailure::Reset() {
    std::lock_guard l(g_mutex);
    g_fatal.clear();
}

}  // namespace GameFramework
