#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// The title bar's icon, its three buttons and its margins, in pixels at 96 dots an inch.
constexpr int kTitleBarExtra = 160;

}  // namespace

void placement::CenterOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void placement::FitTitle(QWidget* window)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const double scale = window->logicalDpiX() / 96.0;
    const int needed = metrics.horizontalAdvance(window->windowTitle()) + static_cast<int>(kTitleBarExtra * scale);
    window->setMinimumWidth(std::max(window->minimumSizeHint().width(), needed));
}

void placement::KeepOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // Until the window manager has framed the window, allow for a title bar above it.
    if (frame == window->geometry())
        frame.setTop(frame.top() - window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QPoint current = frame.topLeft();
    // A window shown for the first time without a place of its own starts in the middle.
    if (!window->testAttribute(Qt::WA_Moved) && !window->property("placedOnScreen").toBool())
        frame.moveTo(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    window->setProperty("placedOnScreen", true);
    // A window larger than the area shows its top-left corner.
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    const QPoint shift = QPoint(left, top) - current;
    if (!shift.isNull())
        window->move(window->pos() + shift);
}

QSize placement::WithinScreen(const QWidget* window, QSize size)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return size;
    const int border = 2 * window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return size.boundedTo(screen->availableGeometry().size() - QSize(border, border + title));
}

void placement::BringToFront(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
