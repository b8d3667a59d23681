#pragma once
// The season's one source of chance: a 64-bit Mersenne twister with its own mappings to
// ranges, so that a seed makes the same season with every standard library.

#include <cmath>
#include <cstdint>
#include <random>

namespace ta::season {

class Random {
public:
    explicit Random(uint64_t seed) : m_engine(seed) {}
    // lo..hi, both included.
    int uniform(int lo, int hi) {
        const uint64_t span = uint64_t(int64_t(hi) - lo) + 1;
        return lo + static_cast<int>(m_engine() % span);
    }
    double real() { return double(m_engine() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return real() < p; }
    double normal(double mean, double sd) {
        // Box–Muller; one value per call keeps the sequence simple.
        const double u1 = 1.0 - real(), u2 = real();
        return mean + sd * std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::mt19937_64 m_engine;
};

}  // namespace ta::season
