// Counts heap allocations made through operator new in the benchmark binary.
#pragma once

namespace BenchSupport {
long Allocations();
}
