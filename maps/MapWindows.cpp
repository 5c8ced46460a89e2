/*
 * Handles a map menu choice: the choice is stored with the main window first, then the single
 * SYNOP or METAR window is shown and refreshed.
 */
#include "maps/MapWindows.h"

#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"
#include "platform/MainWindowLink.h"
#include "platform/WindowPlacement.h"

namespace {

void Show(frmMapBase& window, MapArea map)
{
    // Form_Load receives the map only for a window that is not loaded; an open window is just
    // raised before the refresh.
    if (!window.IsLoaded()) {
        window.Form_Load(static_cast<int>(map));
        window.show();
    } else {
        placement::BringToFront(&window);
    }
    window.RefreshForm();
}

}  // namespace

void MapWindows::ShowSynopMap(MapArea map)
{
    MainWindowLink::Get().ChooseSynopMap(map);
    Show(frmSynopMap::Instance(), map);
}

void MapWindows::ShowMetarMap(MapArea map)
{
    MainWindowLink::Get().ChooseMetarMap(map);
    Show(frmMetarMap::Instance(), map);
}
