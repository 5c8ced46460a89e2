#pragma once
// The zoom of a map window, without the window: armed with a factor (5 or 10), a rectangle of
// 1/factor of the map, centred on the pointer, shows the area that a click makes fill the
// map. However the zoom was armed, the area zoomed is the one the rectangle shows. No Qt here.

#include "maps/MapGeometry.h"

struct MapRect {
    float x = 0;  // user units, top-left corner
    float y = 0;
    float width = 0;
    float height = 0;
};

class MapZoom {
public:
    int Factor() const { return mFactor; }
    bool Armed() const { return mFactor != 0; }
    // Arms, or arms again with another factor: the rectangle, 1/factor of a map of the given
    // user size, is centred on the pointer. A factor below 1 disarms.
    void Arm(int factor, MapPoint pointer, float mapWidth, float mapHeight);
    // While armed the rectangle stays centred on the pointer.
    void Follow(MapPoint pointer);
    void Disarm() { mFactor = 0; }
    // The rectangle of the armed zoom (the last one after disarming).
    const MapRect& Area() const { return mArea; }
    // Armed: the rectangle's area becomes the geometry's bounds and the zoom is disarmed.
    // Not armed: nothing changes and the answer is false.
    bool ZoomInto(MapGeometry& geometry);

private:
    int mFactor = 0;
    MapRect mArea;
};
