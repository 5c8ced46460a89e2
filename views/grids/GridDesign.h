#pragma once
// What tells the SYNOP grid and the METAR/TAF grid apart: their column tables, filter boxes,
// filter groups, captions and settings keys. Everything else of the two grids is one design.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SettingKey.h"
#include "decoder/ResultRows.h"

class GridDesign {
public:
    struct Column {
        const char* key;
        const char* english;
        const char* italian;
        int width;      // twips
        uint8_t align;  // 0 left, 1 right
    };

    // Slots of a column table; a mask of 20 hexadecimal digits covers entries 0 to 79.
    static constexpr int kSlots = 81;
    static constexpr int kMaskDigits = 20;

    static const GridDesign& Of(results::TableKind kind);

    results::TableKind kind;
    const char* formName;             // "frmSynopGlobalView"
    const char* chooserName;          // "frmSynopDataFields"
    std::vector<Column> columns;      // entries 0 to columns.size() - 1
    int recordIndexEntry;             // 77 or 39, also the last entry the chooser offers
    SettingKey maskKey;               // SynopDataFields
    const char* defaultMask;          // every offered entry shown
    // Box i sets flag bit i. The access keys differ from each other and from those of the
    // country label (O), Units (U), Export (P) and Close (C), in both languages.
    std::vector<const char*> filterCaptions;
    std::vector<int32_t> filterGroups;        // a row must hit a ticked bit in each
    // A row with no quadrant (a ship or buoy its report does not place) is shown only while
    // every quadrant box is ticked, as the decoder keeps it; false: the boxes pass it over.
    bool unplacedNeedsEveryQuadrant = false;
    const char* captionEnglish;       // "Synop Meteo Data: "
    const char* captionItalian;
    const char* chooserEnglish;       // "Synop Meteo Data Fields"
    const char* chooserItalian;

    int ChooserEntries() const { return recordIndexEntry + 1; }
};
