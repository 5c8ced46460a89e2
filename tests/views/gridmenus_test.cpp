// The main window's grid and chooser items: which window each opens, the input menu while a
// grid is open, and the data menus after it closes.

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

#include "app/frmMain.h"
#include "support/grid_fixture.h"

namespace {

using results::TableKind;

class GridMenusTest : public gridtest::GridFixture {};

TEST_F(GridMenusTest, GridItemsOpenOneGridEachAndHoldTheInputMenu)
{
    Decode(gridtest::kMetarFixtures);
    frmMain main;
    main.CheckForEnablingMenu();
    ASSERT_TRUE(main.MenuItem("mnuMetarSynopDataGrid")->isEnabled());
    ASSERT_TRUE(main.MenuItem("mnuMetarSynopData")->isEnabled());
    EXPECT_FALSE(main.MenuItem("mnuSynopData")->isEnabled());

    main.MenuItem("mnuMetarSynopDataGrid")->trigger();
    GlobalView* grid = GlobalView::OpenWindow(TableKind::Metar);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->objectName().toStdString(), "frmMetarGlobalView");
    EXPECT_EQ(GlobalView::OpenWindow(TableKind::Synop), nullptr);
    EXPECT_FALSE(main.MenuItem("mnuInput")->isEnabled());
    // Asking again brings the same window to the front.
    main.MenuItem("mnuMetarSynopDataGrid")->trigger();
    EXPECT_EQ(GlobalView::OpenWindow(TableKind::Metar), grid);

    // Closing gives the input menu back and sets the data menus by the row counts.
    results::EmptyTable(TableKind::Metar);
    grid->close();
    QApplication::processEvents();
    EXPECT_EQ(GlobalView::OpenWindow(TableKind::Metar), nullptr);
    EXPECT_TRUE(main.MenuItem("mnuInput")->isEnabled());
    EXPECT_FALSE(main.MenuItem("mnuMetarSynopData")->isEnabled());
}

TEST_F(GridMenusTest, ChooserItemsOpenTheirDialogsModally)
{
    frmMain main;
    struct Case {
        const char* item;
        const char* dialog;
    };
    for (const Case& c : {Case{"mnuSynopDataFields", "frmSynopDataFields"},
                          Case{"mnuMetarDataFields", "frmMetarDataFields"}}) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(main.MenuItem(c.item)->isEnabled());
        std::string shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->objectName().toStdString();
                modal->close();
            }
        });
        main.MenuItem(c.item)->trigger();
        EXPECT_EQ(shown, c.dialog);
    }
}

}  // namespace
