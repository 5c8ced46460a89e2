#include "maps/MapWindows.h"

#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"
#include "platform/MainWindowLink.h"
#include "platform/WindowPlacement.h"

namespace {

void Show(frmMapBase& window, int mapNumber)
{
    if (!window.IsLoaded()) {
        window.Form_Load(mapNumber);
        window.show();
    } else {
        placement::BringToFront(&window);
    }
    window.RefreshForm();
}

}  // namespace

void MapWindows::ShowSynopMap(int mapNumber)
{
    MainWindowLink::Get().ChooseSynopMap(mapNumber);
    Show(frmSynopMap::Instance(), mapNumber);
}

void MapWindows::ShowMetarMap(int mapNumber)
{
    MainWindowLink::Get().ChooseMetarMap(mapNumber);
    Show(frmMetarMap::Instance(), mapNumber);
}
