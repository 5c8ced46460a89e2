#pragma once
// The element code a map window keeps in the settings ("LastSynopField", "LastMetarField"):
// -1 no label, 0 to 100 an index of the field-name table.

#include <string_view>

struct ElementCode {
    int code = 0;
    bool outOfRange = false;  // the stored number lay outside -1 to 100 and reads as 0

    // The leading number of the stored text, rounded half to even; a text without a number is
    // 0; a number outside -1 to 100 is 0 with outOfRange set.
    static ElementCode Read(std::string_view stored);

    static constexpr int kNoLabel = -1;
    static constexpr int kNames = 101;  // codes 0 to 100 have a field name
};
