#include "maps/MapWindows.h"

#include "app/frmMain.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"

namespace {

void Show(frmMapBase& window, int mapNumber)
{
    if (!window.IsLoaded()) {
        window.Form_Load(mapNumber);
        window.show();
    } else {
        window.raise();
        window.activateWindow();
    }
    window.RefreshForm();
}

}  // namespace

void MapWindows::ShowSynopMap(int mapNumber)
{
    frmMain::Instance().mSelectedSynopMap = static_cast<uint8_t>(mapNumber);
    Show(frmSynopMap::Instance(), mapNumber);
}

void MapWindows::ShowMetarMap(int mapNumber)
{
    frmMain::Instance().mSelectedMetarMap = static_cast<uint8_t>(mapNumber);
    Show(frmMetarMap::Instance(), mapNumber);
}
