/*
 * A small state machine for a measured line. Click starts a line or freezes it, and Follow moves
 * the end only while the line is following. SetOn clears the line whichever way it is switched.
 */
#include "maps/DistanceMeasure.h"

void DistanceMeasure::SetOn(bool on)
{
    mOn = on;
    mState = kWaiting;
    mStart = {0, 0};
    mEnd = {0, 0};
}

bool DistanceMeasure::Click(MapPoint point, const std::string& latText, const std::string& longText)
{
    if (!mOn)
        return false;
    // A second click freezes the line without taking the clicked point, so the end stays at the
    // last point Follow gave.
    if (mState == kFollowing) {
        mState = kFrozen;
        return true;
    }
    // The end stays where it was until the pointer moves.
    mStart = point;
    mStartLatText = latText;
    mStartLongText = longText;
    mState = kFollowing;
    return true;
}

bool DistanceMeasure::Follow(MapPoint point)
{
    if (!mOn || mState != kFollowing)
        return false;
    mEnd = point;
    return true;
}
