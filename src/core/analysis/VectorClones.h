// The attribute that builds a hot loop's function twice, for x86-64 with AVX2 and for any
// x86-64; the dynamic loader picks the one the processor runs (GNU ifunc). AVX2 without FMA:
// every operation rounds as in the plain build, so both give the same bits. Elsewhere empty.
#pragma once

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__)
#define SORVANTA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SORVANTA_VECTOR_CLONES
#endif
