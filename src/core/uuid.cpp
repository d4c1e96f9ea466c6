/*
 * Draws 128 random bits from a per-thread generator, stamps the version and variant bits into them
 * and prints them as 32 hex digits with dashes between the groups.
 */
#include "core/uuid.h"

#include <random>

namespace kovela::core {

std::string newUUID() {
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t high = engine(), low = engine();
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL; // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;   // variant 1
    static const char* hex = "0123456789ABCDEF";
    std::string text(36, '-');
    int pos = 0;
    for (int i = 0; i < 32; ++i) {
        // The text is prefilled with dashes, so skipping a position here leaves one standing.
        if (i == 8 || i == 12 || i == 16 || i == 20) ++pos;
        std::uint64_t word = i < 16 ? high : low;
        int shift = 60 - 4 * (i % 16);
        text[pos++] = hex[(word >> shift) & 15];
    }
    return text;
}

} // namespace kovela::core
