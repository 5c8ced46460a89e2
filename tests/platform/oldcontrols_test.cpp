// The old-control layer: selections made in code raise the same Click as a user's choice,
// also for the entry already selected; a disabled tab can stay selected; an option family can
// show no choice, and its arrow keys choose.

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include "platform/OldComboBox.h"
#include "platform/OldOptionGroup.h"
#include "platform/OldTabControl.h"

namespace {

struct Tabs {
    Tabs()
    {
        for (int i = 0; i < 4; ++i)
            control.addTab(new QLabel(QString("page %1").arg(i)), QString("Tab %1").arg(i));
    }
    OldTabControl control;
};

TEST(OldTabControlTest, DisabledSelectedTabStaysSelectedWithItsPage)
{
    Tabs tabs;
    tabs.control.SetTab(2);
    QSignalSpy clicks(&tabs.control, &OldTabControl::Click);
    for (int tab = 0; tab < 4; ++tab)
        tabs.control.SetTabEnabled(tab, false);
    EXPECT_EQ(tabs.control.Tab(), 2);
    EXPECT_EQ(tabs.control.currentWidget(), tabs.control.widget(2));
    EXPECT_FALSE(tabs.control.TabEnabled(2));
    EXPECT_EQ(clicks.count(), 0);
    // A disabled tab can be selected in code as well.
    tabs.control.SetTab(1);
    EXPECT_EQ(tabs.control.Tab(), 1);
    EXPECT_EQ(tabs.control.currentWidget(), tabs.control.widget(1));
    tabs.control.SetTabEnabled(3, true);
    EXPECT_EQ(tabs.control.Tab(), 1);
}

TEST(OldTabControlTest, ClickFollowsEveryChangeWithThePreviousTab)
{
    Tabs tabs;
    QSignalSpy clicks(&tabs.control, &OldTabControl::Click);
    tabs.control.SetTab(3);
    tabs.control.SetTab(3);   // no change, no Click
    tabs.control.SetTab(9);   // no such tab
    tabs.control.tabBar()->setCurrentIndex(1);  // as a user's click does
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    EXPECT_EQ(clicks[1][0].toInt(), 3);
    EXPECT_EQ(tabs.control.Tab(), 1);
}

TEST(OldComboBoxTest, SelectionInCodeClicksAlsoForTheSameEntry)
{
    OldComboBox combo;
    combo.Refill({"LIRF", "LIML", "<b>LIPZ</b>"});
    EXPECT_EQ(combo.ListIndex(), -1);
    QSignalSpy clicks(&combo, &OldComboBox::Click);
    EXPECT_TRUE(combo.SetListIndex(1));
    EXPECT_TRUE(combo.SetListIndex(1));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(combo.ListIndex(), 1);
    // Outside the entries: nothing changes and nothing is clicked.
    EXPECT_FALSE(combo.SetListIndex(3));
    EXPECT_FALSE(combo.SetListIndex(-2));
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(clicks.count(), 2);
    // A user's choice of the selected entry clicks too.
    emit combo.activated(1);
    EXPECT_EQ(clicks.count(), 3);
    // Clearing or refilling selects nothing and clicks nothing.
    EXPECT_TRUE(combo.SetListIndex(-1));
    EXPECT_EQ(combo.ListIndex(), -1);
    combo.SetListIndex(2);
    combo.Refill({"EGLL"});
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(combo.itemText(0), "EGLL");
}

TEST(OldOptionGroupTest, SelectClicksAlwaysAndTheFamilyCanShowNoChoice)
{
    QWidget parent;
    OldOptionGroup options("optLayer", 4, "x", &parent);
    EXPECT_EQ(options.Button(2)->objectName(), "optLayer(2)");
    EXPECT_EQ(options.Selected(), -1);
    QSignalSpy clicks(&options, &OldOptionGroup::Click);
    options.Select(2);
    options.Select(2);
    options.Button(3)->setEnabled(false);
    options.Select(3);  // a disabled button can be selected in code
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks[1][0].toInt(), 2);
    EXPECT_EQ(options.Selected(), 3);
    EXPECT_TRUE(options.Button(3)->isChecked());
    EXPECT_FALSE(options.Button(2)->isChecked());
    options.Select(4);
    EXPECT_EQ(clicks.count(), 3);
    options.Button(1)->click();  // the user's click
    ASSERT_EQ(clicks.count(), 4);
    EXPECT_EQ(clicks[3][0].toInt(), 1);
    options.ClearSelection();
    EXPECT_EQ(options.Selected(), -1);
    for (int i = 0; i < options.Count(); ++i)
        EXPECT_FALSE(options.Button(i)->isChecked());
    EXPECT_EQ(clicks.count(), 4);
    // Still exclusive afterwards.
    options.Select(0);
    options.Select(1);
    EXPECT_FALSE(options.Button(0)->isChecked());
}

// Arrows choose the neighbour as they move the focus, passing over disabled buttons, also from
// a button that is not selected; at the ends nothing moves.
TEST(OldOptionGroupTest, ArrowsChooseTheNextEnabledButton)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    OldOptionGroup options("CloudOption", 4, "x", &window);
    for (int i = 0; i < options.Count(); ++i)
        column->addWidget(options.Button(i));
    options.Button(2)->setEnabled(false);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        int focus;
        int selected;  // -1: none
        Qt::Key key;
        int chosen;    // -1: no Click
        int focusAfter;
    };
    const Case cases[] = {
        {0, 0, Qt::Key_Down, 1, 1},  {1, 1, Qt::Key_Down, 3, 3},  {3, 3, Qt::Key_Up, 1, 1},
        {1, 1, Qt::Key_Left, 0, 0},  {0, 0, Qt::Key_Right, 1, 1}, {0, -1, Qt::Key_Down, 1, 1},
        {1, 3, Qt::Key_Up, 0, 0},    {0, 0, Qt::Key_Up, -1, 0},   {3, 3, Qt::Key_Down, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.focus << " " << QKeySequence(c.key).toString().toStdString());
        if (c.selected < 0)
            options.ClearSelection();
        else
            options.Select(c.selected);
        options.Button(c.focus)->setFocus();
        QSignalSpy clicks(&options, &OldOptionGroup::Click);
        QTest::keyClick(options.Button(c.focus), c.key);
        EXPECT_EQ(QApplication::focusWidget(), options.Button(c.focusAfter));
        if (c.chosen < 0) {
            EXPECT_EQ(clicks.count(), 0);
            EXPECT_EQ(options.Selected(), c.selected);
        } else {
            ASSERT_EQ(clicks.count(), 1);
            EXPECT_EQ(clicks[0][0].toInt(), c.chosen);
            EXPECT_EQ(options.Selected(), c.chosen);
        }
    }
}

}  // namespace
