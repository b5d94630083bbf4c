// Replaces the global operator new of the benchmark binary to count allocations.
#include "AllocationCounter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<long> g_allocations{0};

// Stacks are kept in fixed storage while tracing, so recording one allocates nothing itself.
constexpr int kDepth = 24;
constexpr int kMaxStacks = 4096;
struct Stack {
    void* frames[kDepth];
    int depth;
};
Stack g_stacks[kMaxStacks];
std::atomic<int> g_stackCount{0};
std::atomic<bool> g_tracing{false};
thread_local bool t_inTrace = false;

void Record() {
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
    int i = g_stackCount.fetch_add(1, std::memory_order_relaxed);
    i %= kMaxStacks;  // keeps the latest stacks
    t_inTrace = true;
    g_stacks[i].depth = backtrace(g_stacks[i].frames, kDepth);
    t_inTrace = false;
}
}  // namespace

long BenchSupport::Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

namespace {
// `perf record --control=fifo:CTL -D -1` with QUILLO_PERF_CTL=CTL samples only the traced stretch.
void PerfControl(const char* command) {
    const char* path = std::getenv("QUILLO_PERF_CTL");
    if (!path) return;
    int fd = ::open(path, O_WRONLY);
    if (fd < 0) return;
    (void)::write(fd, command, std::strlen(command));
    ::close(fd);
}
}  // namespace

void BenchSupport::TraceBegin() {
    PerfControl("enable\n");
    if (!std::getenv("QUILLO_ALLOC_STACKS")) return;
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before tracing starts
    g_stackCount = 0;
    g_tracing = true;
}

void BenchSupport::TraceEnd() {
    PerfControl("disable\n");
    if (!g_tracing) return;
    g_tracing = false;
    const char* path = std::getenv("QUILLO_ALLOC_STACKS");
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    int n = std::min(g_stackCount.load(), kMaxStacks);
    for (int i = 0; i < n; ++i) {
        backtrace_symbols_fd(g_stacks[i].frames, g_stacks[i].depth, fd);
        (void)::write(fd, "\n", 1);
    }
    ::close(fd);
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms too (std::stable_sort's buffer uses them), so every new pairs with our delete.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
