#pragma once
// The search for the next blank in message text, where groups are a few characters long.

#include <bit>
#include <cstdint>
#include <cstring>

namespace blankscan {

// The first blank in [from, end); end when there is none. Eight bytes are tested at a time,
// which is cheaper than a library search over a short group.
inline const char* FindBlank(const char* from, const char* end)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101;
        constexpr uint64_t kHighs = 0x8080808080808080;
        while (end - from >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, from, 8);
            word ^= kOnes * ' ';
            // The lowest flagged byte is the first blank.
            const uint64_t blanks = (word - kOnes) & ~word & kHighs;
            if (blanks != 0)
                return from + std::countr_zero(blanks) / 8;
            from += 8;
        }
    }
    while (from != end && *from != ' ')
        ++from;
    return from;
}

}  // namespace blankscan
