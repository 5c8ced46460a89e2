/*
 * Each place's step, in user units, is added to the loaded offset. Next wraps 3 to 0 by modulo and
 * leaves the negative states unchanged.
 */
#include "maps/LabelPlaces.h"

namespace {

constexpr MapPoint kSteps[LabelPlaces::kPlaces] = {{0, 0}, {120, 80}, {0, 200}, {-100, 80}};

}  // namespace

int LabelPlaces::Next(int place)
{
    return place < 0 ? place : (place + 1) % kPlaces;
}

MapPoint LabelPlaces::Offset(int place, int offsetX, int offsetY)
{
    // Any place outside 0 to 3, including kLoaded and kUnplaced, takes a zero step.
    const MapPoint step = place >= 0 && place < kPlaces ? kSteps[place] : MapPoint{0, 0};
    return {static_cast<float>(offsetX) + step.x, static_cast<float>(offsetY) + step.y};
}
