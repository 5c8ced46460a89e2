#pragma once
// The measured line of a map window, without the window: measuring on or off, and the line
// from a first click to the pointer, frozen by a second click; a third click starts a new
// line. It keeps the position texts of the line's start for the readout. No Qt here.

#include <string>

#include "maps/MapGeometry.h"

class DistanceMeasure {
public:
    enum State { kWaiting = 0, kFollowing = 1, kFrozen = 2 };

    bool On() const { return mOn; }
    State Current() const { return mState; }
    // Switched on or off, measuring starts again: a line of no length at 0, 0, waiting.
    void SetOn(bool on);
    // A click at a point with its position texts: starts a line (waiting or frozen) or freezes
    // it (following). Off: nothing changes and the answer is false.
    bool Click(MapPoint point, const std::string& latText, const std::string& longText);
    // The pointer moved: while following, the line's end goes with it (true).
    bool Follow(MapPoint point);

    MapPoint Start() const { return mStart; }
    MapPoint End() const { return mEnd; }
    const std::string& StartLatText() const { return mStartLatText; }
    const std::string& StartLongText() const { return mStartLongText; }

private:
    bool mOn = false;
    State mState = kWaiting;
    MapPoint mStart{0, 0};
    MapPoint mEnd{0, 0};
    std::string mStartLatText;
    std::string mStartLongText;
};
