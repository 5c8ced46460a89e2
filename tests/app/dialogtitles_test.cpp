// The small dialogs are wide enough for their title in either language: the window manager's
// title bar shows the whole caption beside its icon and buttons. The splash opens in the middle
// of the screen.

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/frmInit.h"
#include "app/frmLanguage.h"
#include "app/frmMain.h"
#include "app/frmQuadrantFilter.h"
#include "app/frmStationFilter.h"
#include "core/TextUtility.h"
#include "support/qt/WindowTest.h"

namespace {

// The title in the title bar's bold face, centred between an icon on one side and three
// buttons of 20 pixels on the other.
int TitleBarWidth(const QWidget& window)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 2 * 3 * 20;
}

class DialogTitleTest : public testsupport::WindowTest {};

TEST_F(DialogTitleTest, SmallDialogsAreWideEnoughForTheirTitle)
{
    const std::pair<const char*, std::function<QDialog&()>> dialogs[] = {
        {"quadrants", [] () -> QDialog& { return frmQuadrantFilter::Instance(); }},
        {"station kinds", [] () -> QDialog& { return frmStationFilter::Instance(); }},
    };
    for (const uint8_t language : {uint8_t{0}, uint8_t{1}}) {
        TextUtility::Instance().SetLanguage(language);
        for (const auto& [name, open] : dialogs) {
            SCOPED_TRACE(std::string(name) + (language == 0 ? ", Italian" : ", English"));
            QDialog& dialog = open();
            dialog.show();
            EXPECT_GE(dialog.width(), TitleBarWidth(dialog)) << dialog.windowTitle().toStdString();
            dialog.hide();
        }
        SCOPED_TRACE(language == 0 ? "language, Italian" : "language, English");
        frmLanguage dialog;
        dialog.show();
        EXPECT_GE(dialog.width(), TitleBarWidth(dialog)) << dialog.windowTitle().toStdString();
    }
    TextUtility::Instance().SetLanguage(1);
}

TEST_F(DialogTitleTest, SplashOpensInTheMiddleOfTheScreen)
{
    frmMain main;  // not shown, as at start-up
    frmInit splash(&main);
    splash.show();
    const QRect screen = splash.screen()->availableGeometry();
    EXPECT_LE(std::abs(splash.frameGeometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(splash.frameGeometry().center().y() - screen.center().y()), 2);
    splash.hide();
}

}  // namespace
