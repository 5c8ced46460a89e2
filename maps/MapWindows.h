#pragma once
// The main window's ten map menu items: the map number stored, the map window shown (loaded
// when closed, brought to the front when open) and refreshed.

class MapWindows {
public:
    // mapNumber 1 Italy, 2 Europe, 3 World, 4 United States, 5 United Kingdom.
    static void ShowSynopMap(int mapNumber);
    static void ShowMetarMap(int mapNumber);
};
