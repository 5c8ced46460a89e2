#pragma once
// One entry of a grid's column table.

#include <cstdint>
#include <string>

struct GridField {
    std::string Caption;  // header, in the language in force when the table was built
    std::string Key;      // name of the value; empty for an unused slot
    bool Visible = false;
    int Width = 0;        // twips
    uint8_t Align = 0;    // 0 left, 1 right
};
