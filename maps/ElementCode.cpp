/*
 * Reads a stored element code by rounding its leading number half to even and checking the -1 to
 * 100 range.
 */
#include "maps/ElementCode.h"

#include "core/Runtime.h"

ElementCode ElementCode::Read(std::string_view stored)
{
    // For example "3.5" rounds to 4, and "2.5" rounds to 2.
    const double value = runtime::RoundHalfEven(runtime::LeadingNumber(stored));
    if (value < kNoLabel || value >= kNames) {
        return {0, true};
    }
    return {static_cast<int>(value), false};
}
