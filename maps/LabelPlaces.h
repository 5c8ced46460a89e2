#pragma once
// Where a station's label stands: its state before its first placing, and the four places a
// right click cycles through around the station (the loaded offset, then right, below, left,
// and back). No Qt here.

#include "maps/MapGeometry.h"

class LabelPlaces {
public:
    // Just loaded, emptied by its first placing; 0 to 3 are the places.
    static constexpr int kLoaded = -2;
    static constexpr int kUnplaced = -1;
    static constexpr int kPlaces = 4;

    // The right-click cycle 0 -> 1 -> 2 -> 3 -> 0; a label not yet placed stays as it is.
    static int Next(int place);
    // The label's top-left corner from its station's point, in user units: the loaded offset
    // plus the place's own step; a state that is no place takes the loaded offset.
    static MapPoint Offset(int place, int offsetX, int offsetY);
};
