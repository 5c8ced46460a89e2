#pragma once
// Where a window goes and how wide it must be: centred on its screen or kept inside it, and
// wide enough that the window manager's title bar shows the whole caption beside its buttons.

#include <QSize>

class QWidget;

namespace placement {
// Moves the window to the middle of the available area of its screen.
void CenterOnScreen(QWidget* window);
// Moves the window, frame and title bar included, inside the available area of its screen; a
// window shown for the first time without a place of its own goes to the middle. A window
// larger than the area keeps its top-left corner inside.
void KeepOnScreen(QWidget* window);
// `size` bounded so that the window, with a frame and a title bar, fits the available area of
// its screen.
QSize WithinScreen(const QWidget* window, QSize size);
// Shows the window (restored when minimized, kept maximized when it was), raises it above the
// others and gives it the focus.
void BringToFront(QWidget* window);
// Sets the window's minimum width so its caption, in the title bar's bold face, fits with room
// for the title bar's icon and three buttons. Call again after the caption changes.
void FitTitle(QWidget* window);
}  // namespace placement
