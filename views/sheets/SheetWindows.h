#pragma once
// The two sheets as the decoder, the grids and the maps reach them (hooks::Sheets()).

#include "core/Hooks.h"

class SheetWindows : public SheetOpener {
public:
    static SheetWindows& Instance();

    // Opens the sheet when it is closed and shows the row; the window is not raised.
    void ShowSynopDataRecord(int16_t index) override;
    void ShowMetarDataRecord(int16_t index) override;
    // The same, with the sheet brought to the front and given the focus.
    void PickSynopDataRecord(int16_t index) override;
    void PickMetarDataRecord(int16_t index) override;
};
