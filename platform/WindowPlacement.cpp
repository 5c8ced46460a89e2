#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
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
