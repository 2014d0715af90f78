#pragma once

namespace tavrel::sim {

// Boot services with nothing but the pool, on the C heap, where the sanitizers watch it. This is enough for code that
// only computes: decoders, parsers, and their fuzz targets and benchmarks.
void UsePoolOnly();

}  // namespace tavrel::sim
