// Cost of big-or-float arithmetic on the float path (against plain float) and on the
// big-integer path, and of the short number texts. "allocs" counts heap allocations per operation.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameMain/Scripts/Utility/BIorF.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"

namespace {
using Quillo::BigInteger;
using Quillo::BIorF;

// Exact power of ten. The cast to unsigned means n must not be negative. Ten(45) and above exceed
// the largest float, about 3.4e38, so such operands cannot be held as a float.
BigInteger Ten(int n) {
    return boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(n));
}

// Shared measuring loop. Callers build their operands before calling it, so that work is neither
// timed nor counted, while a result made inside op is built and destroyed in every iteration and
// its cost is included.
template <class F>
void Run(benchmark::State& state, F op) {
    long before = BenchSupport::Allocations();
    for (auto _ : state) op();
    // The counter is a running total for the process, so only the difference belongs to this loop.
    // kAvgIterations divides it by the iteration count: 2000 allocations over 1000 iterations show
    // as 2.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_PlainFloatAdd(benchmark::State& s) {
    float a = 1.5f, b = 2.25f;
    Run(s, [&] {
        // Hiding the inputs from the optimiser keeps 1.5 + 2.25 from being folded into a constant
        // 3.75, which would leave an empty loop to time.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        float r = a + b;
        benchmark::DoNotOptimize(r);
    });
}
void BM_PlainFloatMul(benchmark::State& s) {
    float a = 1.5f, b = 2.25f;
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        float r = a * b;
        benchmark::DoNotOptimize(r);
    });
}
void BM_PlainFloatDiv(benchmark::State& s) {
    float a = 1.5f, b = 2.25f;
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        float r = a / b;
        benchmark::DoNotOptimize(r);
    });
}

void BM_FloatPathAdd(benchmark::State& s) {
    BIorF a(1234.5f), b(2.25f);
    Run(s, [&] {
        // Hiding one operand is enough to stop the sum from being worked out at compile time.
        benchmark::DoNotOptimize(a);
        BIorF r = a + b;
        benchmark::DoNotOptimize(r);
    });
}
void BM_FloatPathMul(benchmark::State& s) {
    BIorF a(1234.5f), b(1.2f);
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        BIorF r = a * b;
        benchmark::DoNotOptimize(r);
    });
}
void BM_FloatPathDiv(benchmark::State& s) {
    BIorF a(1234.5f), b(3.0f);
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        BIorF r = a / b;
        benchmark::DoNotOptimize(r);
    });
}
// Late-game sizes: values near the top of the float range still take the float path.
void BM_FloatPathMulLarge(benchmark::State& s) {
    // The product, 3.6e30, is still well below the float limit.
    BIorF a(3.0e30f), b(1.2f);
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        BIorF r = a * b;
        benchmark::DoNotOptimize(r);
    });
}

void BM_BigPathAdd(benchmark::State& s) {
    BIorF a(Ten(60)), b(Ten(50));
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        BIorF r = a + b;
        benchmark::DoNotOptimize(r);
    });
}
void BM_BigPathMulByFactor(benchmark::State& s) {
    // The factor has a fraction, so it cannot simply be cut to an integer: 1.2345 would become 1
    // and leave 10^60 unchanged.
    BIorF a(Ten(60)), b(1.2345f);
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        BIorF r = a * b;
        benchmark::DoNotOptimize(r);
    });
}
void BM_BigPathMulBig(benchmark::State& s) {
    // The product is 10^105, about 349 bits, so the result is wider than either operand.
    BIorF a(Ten(60)), b(Ten(45));
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        BIorF r = a * b;
        benchmark::DoNotOptimize(r);
    });
}
void BM_BigPathDiv(benchmark::State& s) {
    BIorF a(Ten(60)), b(3);
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        BIorF r = a / b;
        benchmark::DoNotOptimize(r);
    });
}
void BM_BigPathDivSmallQuotient(benchmark::State& s) {
    // Both operands are big but the quotient is 10/7, about 1.43, where a plain integer division
    // would give 1. The BigInteger wrapper turns the Boost product, which may be an unevaluated
    // expression, into a number first.
    BIorF a(Ten(60)), b(BigInteger(7 * Ten(59)));
    Run(s, [&] {
        benchmark::DoNotOptimize(a);
        BIorF r = a / b;
        benchmark::DoNotOptimize(r);
    });
}

void BM_BigIntegerToString3(benchmark::State& s) {
    // The argument is the number of zeros appended to 1234567.
    BigInteger n = BigInteger(1234567) * Ten(s.range(0));
    Run(s, [&] { benchmark::DoNotOptimize(Quillo::IntStringUtility::BigIntegerToString3(n)); });
}
void BM_BIorFToString3Float(benchmark::State& s) {
    BIorF v(12.34f);
    Run(s, [&] { benchmark::DoNotOptimize(Quillo::IntStringUtility::BIorFToString3(v)); });
}
void BM_IntToString(benchmark::State& s) {
    int64_t n = 1234567;
    Run(s, [&] { benchmark::DoNotOptimize(Quillo::IntStringUtility::IntToString(n)); });
}

}  // namespace

BENCHMARK(BM_PlainFloatAdd);
BENCHMARK(BM_PlainFloatMul);
BENCHMARK(BM_PlainFloatDiv);
BENCHMARK(BM_FloatPathAdd);
BENCHMARK(BM_FloatPathMul);
BENCHMARK(BM_FloatPathDiv);
BENCHMARK(BM_FloatPathMulLarge);
BENCHMARK(BM_BigPathAdd);
BENCHMARK(BM_BigPathMulByFactor);
BENCHMARK(BM_BigPathMulBig);
BENCHMARK(BM_BigPathDiv);
BENCHMARK(BM_BigPathDivSmallQuotient);
// Two separate runs: a 7-digit number, and a 37-digit one that is near the top of the float range.
BENCHMARK(BM_BigIntegerToString3)->Arg(0)->Arg(30);
BENCHMARK(BM_BIorFToString3Float);
BENCHMARK(BM_IntToString);
