#pragma once
// The main window's ten map menu items: the map number stored, the map window shown (loaded
// when closed, brought to the front when open) and refreshed.

#include "platform/MainWindowLink.h"

class MapWindows {
public:
    static void ShowSynopMap(MapArea map);
    static void ShowMetarMap(MapArea map);
};
