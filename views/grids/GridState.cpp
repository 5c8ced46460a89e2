/*
 * Keeps each grid kind's column table, filter state and country choice, and holds the row test
 * shared with the table model and the exporter. The table is built from the grid's design when the
 * state is first constructed, with captions in the language then in force. A stored hexadecimal
 * mask then turns entries' Visible flags on or off. GetFieldsList and VisibleEntries read those
 * flags back for the chooser and for a new grid. RowPasses checks a row against a country and
 * against every filter group of the design.
 */
#include "views/grids/GridState.h"

#include <algorithm>

#include "core/Language.h"
#include "core/LogList.h"
#include "core/Settings.h"

namespace {

constexpr std::string_view kUnitedStates = "United States";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

GridState& GridState::Of(results::TableKind kind)
{
    // Both states are created on the first call to Of, and any kind other than Synop gets the
    // METAR state.
    static GridState synop(GridDesign::Of(results::TableKind::Synop));
    static GridState metar(GridDesign::Of(results::TableKind::Metar));
    return kind == results::TableKind::Synop ? synop : metar;
}

GridState::GridState(const GridDesign& design) : mDesign(design) { BuildColumnTable(); }

void GridState::BuildColumnTable()
{
    const bool italian = Italian();
    // Clearing the table hides every entry and leaves the slots without a column with an empty
    // Key, which ApplyFieldsMask relies on to skip them.
    ColumnTable = {};
    for (size_t entry = 0; entry < mDesign.columns.size(); ++entry) {
        const GridDesign::Column& column = mDesign.columns[entry];
        GridField& field = ColumnTable[entry];
        field.Caption = italian ? column.italian : column.english;
        field.Key = column.key;
        field.Width = column.width;
        field.Align = column.align;
    }
}

bool GridState::IsValidMask(const std::string& mask)
{
    if (mask.size() != GridDesign::kMaskDigits)
        return false;
    for (char c : mask)
        if (HexDigit(c) < 0)
            return false;
    // Bit 0 of the first digit is entry 0, the station column. So a mask starting with "1" or "F"
    // passes, and one starting with "E" fails.
    return (HexDigit(mask[0]) & 1) != 0;
}

void GridState::ApplyFieldsMask(const std::string& mask)
{
    for (size_t i = 0; i < mask.size(); ++i) {
        // A character that is no hexadecimal digit counts as 0, which hides its four entries.
        const int digit = std::max(HexDigit(mask[i]), 0);
        for (size_t b = 0; b < 4; ++b) {
            // Digit i covers entries 4i to 4i + 3, with the lowest bit first. If digit 1 is "3",
            // entries 4 and 5 are shown and entries 6 and 7 are hidden.
            const size_t entry = 4 * i + b;
            // Slots without an entry never become columns.
            if (entry < ColumnTable.size() && !ColumnTable[entry].Key.empty())
                ColumnTable[entry].Visible = (digit >> b & 1) != 0;
        }
    }
}

void GridState::ApplyStoredMask(LogList& log)
{
    // A default that no mask can be tells a missing key apart without the settings' message.
    static const std::string kMissing = "<missing>";
    std::string mask = Settings::Text(mDesign.maskKey, kMissing);
    if (!IsValidMask(mask)) {
        const bool italian = Italian();
        log.Log(SettingName(mDesign.maskKey) + " = " + mask +
                (italian ? ": maschera non valida, usate le colonne di default"
                         : ": not a valid mask, default columns used"));
        // The default mask replaces a missing or invalid one, and ApplyFieldsMask still runs, so
        // the flags never keep a stale mask.
        mask = mDesign.defaultMask;
    }
    ApplyFieldsMask(mask);
}

void GridState::GetFieldsList(std::vector<std::string>& names, std::vector<std::string>& keys,
                              std::vector<bool>& selection, LogList& log)
{
    ApplyStoredMask(log);
    // recordIndexEntry + 1 entries are offered, for example 78 when it is 77. Later slots keep
    // their flags but never reach the chooser.
    const size_t count = static_cast<size_t>(mDesign.ChooserEntries());
    names.assign(count, {});
    keys.assign(count, {});
    selection.assign(count, false);
    for (size_t i = 0; i < count; ++i) {
        names[i] = ColumnTable[i].Caption;
        keys[i] = ColumnTable[i].Key;
        selection[i] = ColumnTable[i].Visible;
    }
}

std::vector<int> GridState::VisibleEntries() const
{
    std::vector<int> entries;
    // Entry 80 lies beyond every mask.
    for (int entry = 0; entry < GridDesign::kSlots - 1; ++entry)
        if (ColumnTable[static_cast<size_t>(entry)].Visible)
            entries.push_back(entry);
    return entries;
}

bool GridState::IsRowSelected(int32_t flags, const std::string& country) const
{
    return RowPasses(mDesign, RowFilterMask, SelectedCountry, flags, country);
}

std::string GridState::CountryGroup(const std::string& country)
{
    // Any name that begins with "United States", such as "United States [NY]", collapses to that
    // group, so one choice covers every state.
    return country.starts_with(kUnitedStates) ? std::string(kUnitedStates) : country;
}

bool GridState::RowPasses(const GridDesign& design, int32_t filterMask,
                          const std::string& selectedCountry, int32_t flags,
                          const std::string& country)
{
    // An empty choice or "*" lets every country through. Otherwise the row's country group must
    // equal the choice.
    if (!selectedCountry.empty() && selectedCountry != "*" &&
        CountryGroup(country) != selectedCountry)
        return false;
    const int32_t hit = filterMask & flags;
    // A row must share a ticked bit with every group, so an empty group list lets every row
    // through.
    for (int32_t group : design.filterGroups) {
        // A typed METAR carries no quadrant: the quadrant boxes do not apply to it. A SYNOP row
        // without one follows the decoder: nothing tells that it lies in the quadrants ticked.
        if (group == 0xF && (flags & 0xF) == 0) {
            if (design.unplacedNeedsEveryQuadrant && (filterMask & 0xF) != 0xF)
                return false;
            continue;
        }
        if ((hit & group) == 0)
            return false;
    }
    return true;
}
