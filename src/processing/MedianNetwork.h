#pragma once
// The sorting network behind the 5 x 5 and 7 x 7 median: Batcher's odd-even
// merge sort on the next power of two, where the extra inputs would hold
// 65535 and so never move (every comparator that touches them is dropped),
// pruned to the comparators that decide the smallest, middle and largest
// outputs. Built at compile time, so a sort is a fixed sequence of min/max
// pairs on values the compiler keeps in vector registers, each register
// holding one window value for LANES neighbouring columns.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace orvex {

constexpr int LANES = 16;
using Lanes = std::uint16_t __attribute__((vector_size(LANES * sizeof(std::uint16_t))));

struct Comparator {
    int low, high;
};

template <int Count>
struct MedianNetwork {
    std::array<Comparator, 512> steps{};
    int size = 0;
};

template <int Count>
constexpr MedianNetwork<Count> BuildMedianNetwork() {
    int padded = 1;
    while (padded < Count) padded *= 2;
    MedianNetwork<Count> full;
    for (int p = 1; p < padded; p *= 2)
        for (int k = p; k >= 1; k /= 2)
            for (int j = k % p; j + k < padded; j += 2 * k)
                for (int i = 0; i < k && i + j + k < padded; ++i)
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p) && i + j + k < Count)
                        full.steps[full.size++] = {i + j, i + j + k};

    // Backwards from the three outputs: a comparator counts when it touches a
    // value that one of them depends on.
    std::array<bool, Count> needed{};
    needed[0] = needed[Count / 2] = needed[Count - 1] = true;
    MedianNetwork<Count> reversed;
    for (int s = full.size - 1; s >= 0; --s) {
        const Comparator c = full.steps[s];
        if (!needed[c.low] && !needed[c.high]) continue;
        needed[c.low] = needed[c.high] = true;
        reversed.steps[reversed.size++] = c;
    }
    MedianNetwork<Count> pruned;
    for (int s = reversed.size - 1; s >= 0; --s) pruned.steps[pruned.size++] = reversed.steps[s];
    return pruned;
}

template <int Count>
constexpr MedianNetwork<Count> MEDIAN_NETWORK = BuildMedianNetwork<Count>();

[[gnu::always_inline]] inline void CompareSwap(Lanes& a, Lanes& b) {
    const Lanes low = a < b ? a : b;
    const Lanes high = a < b ? b : a;
    a = low;
    b = high;
}

// The steps as folds of at most STEPS_PER_FOLD comparators (clang nests a
// fold expression at most 256 deep).
constexpr int STEPS_PER_FOLD = 128;

template <int Count, int First, std::size_t... Step>
[[gnu::always_inline]] inline void RunSteps(Lanes (&values)[Count], std::index_sequence<Step...>) {
    constexpr const MedianNetwork<Count>& network = MEDIAN_NETWORK<Count>;
    (CompareSwap(values[network.steps[First + Step].low], values[network.steps[First + Step].high]), ...);
}

template <int Count, std::size_t... Fold>
[[gnu::always_inline]] inline void RunFolds(Lanes (&values)[Count], std::index_sequence<Fold...>) {
    constexpr int size = MEDIAN_NETWORK<Count>.size;
    (RunSteps<Count, Fold * STEPS_PER_FOLD>(
         values, std::make_index_sequence<std::min<int>(STEPS_PER_FOLD, size - Fold * STEPS_PER_FOLD)>{}),
     ...);
}

// Afterwards values[0], values[Count / 2] and values[Count - 1] hold each
// lane's minimum, median and maximum; the others are in no useful order.
template <int Count>
[[gnu::always_inline]] inline void SortMinMedianMax(Lanes (&values)[Count]) {
    constexpr int size = MEDIAN_NETWORK<Count>.size;
    RunFolds(values, std::make_index_sequence<(size + STEPS_PER_FOLD - 1) / STEPS_PER_FOLD>{});
}

}  // namespace orvex
