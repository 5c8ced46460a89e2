// The language dialog from the keyboard: the focus starts on the language in force, arrows
// choose as they move, Enter applies the choice.

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "app/frmLanguage.h"
#include "core/Settings.h"
#include "core/TextUtility.h"
#include "support/qt/WindowTest.h"

namespace {

class LanguageDialogTest : public testsupport::WindowTest {
protected:
    // Resets the shared TextUtility singleton to language 1 after the test, because each case
    // leaves it at the language that case chose.
    void TearDown() override { TextUtility::Instance().SetLanguage(1); }
};

TEST_F(LanguageDialogTest, ArrowsChooseAndEnterApplies)
{
    // stored is the language saved and in force when the dialog opens; keys are clicked in order
    // on whatever widget has focus; chosen is the option expected to be checked, focused, pending
    // and finally applied.
    struct Case {
        uint8_t stored;
        std::vector<Qt::Key> keys;
        uint8_t chosen;
    };
    // Up and Left go from option 1 to 0, and Down and Right go from 0 to 1. For example, stored 0
    // followed by Down then Up ends back on 0.
    const Case cases[] = {
        {1, {Qt::Key_Up}, 0},
        {1, {Qt::Key_Left}, 0},
        {0, {Qt::Key_Down}, 1},
        {0, {Qt::Key_Right}, 1},
        {0, {Qt::Key_Down, Qt::Key_Up}, 0},
        {1, {Qt::Key_Up, Qt::Key_Down}, 1},
        // At the ends nothing moves.
        {1, {Qt::Key_Down}, 1},
        {0, {Qt::Key_Up}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << int(c.stored) << ", " << c.keys.size() << " keys, first "
                                        << QKeySequence(c.keys.front()).toString().toStdString());
        // Both the saved setting and the live language are set, since the starting focus is
        // checked against dialog.Option[c.stored].
        Settings::StoreLanguage(c.stored);
        TextUtility::Instance().SetLanguage(c.stored);
        frmLanguage dialog;
        dialog.show();
        dialog.activateWindow();
        // Key clicks go to QApplication::focusWidget(), so the dialog must be the active window
        // before any key is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(QApplication::focusWidget(), dialog.Option[c.stored]);
        for (Qt::Key key : c.keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(dialog.Option[c.chosen]->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), dialog.Option[c.chosen]);
        // Before Enter is pressed, the choice is checked three ways: the radio button, the focus
        // and PendingChoice.
        EXPECT_EQ(dialog.PendingChoice(), c.chosen);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // After Enter, the chosen language is both saved and in force.
        EXPECT_EQ(Settings::Language(), c.chosen);
        EXPECT_EQ(TextUtility::Instance().Language(), c.chosen);
    }
}

}  // namespace
