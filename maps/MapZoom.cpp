/*
 * Tracks the zoom rectangle while armed and hands its corner to MapGeometry::Zoom on a click.
 */
#include "maps/MapZoom.h"

void MapZoom::Arm(int factor, MapPoint pointer, float mapWidth, float mapHeight)
{
    // A factor of 0 or less disarms, because mFactor 0 is the disarmed state.
    if (factor < 1) {
        Disarm();
        return;
    }
    mFactor = factor;
    mArea.width = mapWidth / static_cast<float>(factor);
    mArea.height = mapHeight / static_cast<float>(factor);
    Follow(pointer);
}

void MapZoom::Follow(MapPoint pointer)
{
    if (!Armed())
        return;
    // With factor 5 on a map 6480 units wide, the width is 1296, so a pointer at x 3240 puts the
    // left edge at 2592.
    mArea.x = pointer.x - mArea.width / 2;
    mArea.y = pointer.y - mArea.height / 2;
}

bool MapZoom::ZoomInto(MapGeometry& geometry)
{
    if (!Armed())
        return false;
    geometry.Zoom(mArea.x, mArea.y, mFactor);
    Disarm();
    return true;
}
