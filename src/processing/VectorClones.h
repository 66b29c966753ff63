#pragma once
// ORVEX_VECTOR_CLONES marks a pixel loop to be built twice, for AVX2 and for
// any x86-64 (SSE2); the loader picks the one the processor runs. Elsewhere,
// and under clang, the loop is built once for the target.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ORVEX_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ORVEX_VECTOR_CLONES
#endif
