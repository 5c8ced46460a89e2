#pragma once
// Where outline files are drawn: a surface in the map window's user units (x from 0 at the left
// edge to ScaleWidth at the right, y from 0 at the top to ScaleHeight at the bottom) with one
// current drawing point that stays where the last call left it, as on the window itself.

class OutlineCanvas {
public:
    virtual ~OutlineCanvas() = default;

    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // x of the current drawing point.
    virtual double CurrentX() const = 0;
    // Moves the current point to (x, y) without drawing.
    virtual void MoveTo(double x, double y) = 0;
    // Draws a line in the current line colour from the current point to (x, y), which becomes
    // the current point.
    virtual void LineTo(double x, double y) = 0;
};
