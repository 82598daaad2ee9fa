#pragma once
// Pseudo-random numbers seeded from the clock in the program, seedable in tests.

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    void seed(uint32_t s) { engine_.seed(s); }
    // A number in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    // An integer in [lo, hi].
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace platform
