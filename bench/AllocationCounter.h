// Counts heap allocations made through operator new in the benchmark binary.
#pragma once

namespace BenchSupport {
long Allocations();

// With QUILLO_ALLOC_STACKS=FILE in the environment, the allocations made between TraceBegin and
// TraceEnd have their call stacks written to FILE (raw addresses, one "binary(+offset)" per line,
// each stack ended by an empty line): `addr2line -f -C -e bin/quillo_bench` names them. Without the
// variable both do nothing. With QUILLO_PERF_CTL=FIFO they also send "enable" and "disable" to a
// perf control fifo, so `perf record --control=fifo:FIFO -D -1` samples only that stretch.
void TraceBegin();
void TraceEnd();
}  // namespace BenchSupport
