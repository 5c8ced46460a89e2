/*
 * Routes row requests to the two sheet singletons. The Show calls load and fill a sheet, and the
 * Pick calls also raise it.
 */
#include "views/sheets/SheetWindows.h"

#include "views/sheets/frmMetarMeteoData.h"
#include "views/sheets/frmSynopMeteoData.h"

SheetWindows& SheetWindows::Instance()
{
    static SheetWindows windows;
    return windows;
}

void SheetWindows::ShowSynopDataRecord(int16_t index)
{
    frmSynopMeteoData::Instance().ShowSynopDataRecord(index);
}

void SheetWindows::ShowMetarDataRecord(int16_t index)
{
    frmMetarMeteoData::Instance().ShowMetarDataRecord(index);
}

void SheetWindows::PickSynopDataRecord(int16_t index)
{
    frmSynopMeteoData& sheet = frmSynopMeteoData::Instance();
    sheet.ShowSynopDataRecord(index);
    // Raised only after the row is shown, because a sheet that this call opens has already been
    // loaded and shown by then.
    sheet.BringToFront();
}

void SheetWindows::PickMetarDataRecord(int16_t index)
{
    frmMetarMeteoData& sheet = frmMetarMeteoData::Instance();
    sheet.ShowMetarDataRecord(index);
    sheet.BringToFront();
}
