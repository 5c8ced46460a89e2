// The typed-message dialog: the one-line form handed to the decoder, the message file kept
// between openings, and the decoding of a typed message by the main window.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/MainInputCommands.h"
#include "app/frmLineInputMsg.h"
#include "app/frmMain.h"
#include "core/TextUtility.h"
#include "decoder/records/ResultTables.h"
#include "support/qt/WindowTest.h"

namespace {


TEST(NormalizeMessageTest, CutsJoinsLinesAndHalvesBlankPairs)
{
    struct Case {
        const char* typed;
        const char* normalized;
    };
    // Traced from the table: a CR LF pair becomes one space. Text is cut one character after the
    // first "=", so "TAF LIRF=\r\nTAF LIML=" keeps "TAF LIRF= ". Leading blanks go, and input with
    // no "=" ends in " =". Blank runs are halved: four or three spaces give two, and two give one.
    const Case cases[] = {
        {"", ""},
        {"METAR LIRF 141050Z\r\n18005KT 9999=", "METAR LIRF 141050Z 18005KT 9999="},
        {"METAR LIRF 141050Z 18005KT=\r\n", "METAR LIRF 141050Z 18005KT= "},
        {"TAF LIRF=\r\nTAF LIML=", "TAF LIRF= "},
        {"A=B", "A=B"},
        {"  METAR LIRF 141050Z  ", "METAR LIRF 141050Z ="},
        {"A    B=", "A  B="},
        {"A   B=", "A  B="},
        {"A  B=", "A B="},
        {"A\r\n\r\nB=", "A  B="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(frmLineInputMsg::NormalizeMessage(c.typed), c.normalized);
    }
}

class LineMessageTest : public testsupport::WindowTest {
protected:
    // Runs the base setup first, then forces English, so that the expected captions below are the
    // English ones.
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
    }
};

TEST_F(LineMessageTest, MessageFileRoundTrip)
{
    frmMain main;
    // This is the message file the dialog keeps in the test folder between openings.
    const std::string path = (Dir() / "LineInputMsg.Dat").string();
    {
        frmLineInputMsg dialog(&main);
        EXPECT_EQ(dialog.windowTitle(), "Input Line Message Decoding");
        EXPECT_TRUE(dialog.txtMsg->toPlainText().isEmpty());
        // The text is typed in lower case across lines, with "next" after the "=", to show both
        // the joining and the cut.
        dialog.txtMsg->setPlainText("metar lirf 141050z\n18005kt 9999 few030 12/08 q1018=\nnext");
        dialog.cmdDecode->click();
        // The main window receives the one-line form: the lines are joined, and the character kept
        // after "=" is the line break, which arrives as a space.
        EXPECT_EQ(main.LineInputMsg(), "metar lirf 141050z 18005kt 9999 few030 12/08 q1018= ");
    }
    // The cut keeps the line break and the character after "=".
    EXPECT_EQ(testfiles::ReadWholeFile(path), "metar lirf 141050z\r\n18005kt 9999 few030 12/08 q1018=\r\r\n");
    {
        frmLineInputMsg dialog(&main);
        // Reopening reads the file back in upper case. The kept break after "=" comes back as an
        // empty last line.
        EXPECT_EQ(dialog.txtMsg->toPlainText().toStdString(),
                  "METAR LIRF 141050Z\n18005KT 9999 FEW030 12/08 Q1018=\n\n");
        // Decoding an empty box keeps the file.
        main.SetLineInputMsg("");
        dialog.txtMsg->clear();
        dialog.cmdDecode->click();
        EXPECT_EQ(main.LineInputMsg(), "");
    }
    // The empty decode left the file from the first opening in place.
    EXPECT_TRUE(std::filesystem::exists(path));
    {
        frmLineInputMsg dialog(&main);
        // Unlike an empty decode, Clear both empties the box and deletes the file, so a new dialog
        // opens empty.
        dialog.cmdClear->click();
        EXPECT_TRUE(dialog.txtMsg->toPlainText().isEmpty());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    frmLineInputMsg dialog(&main);
    EXPECT_TRUE(dialog.txtMsg->toPlainText().isEmpty());
}

TEST_F(LineMessageTest, ItalianCaptions)
{
    // The language is set before the dialog is built, so its captions come out in Italian.
    TextUtility::Instance().SetLanguage(0);
    frmMain main;
    frmLineInputMsg dialog(&main);
    EXPECT_EQ(dialog.windowTitle(), "Decodifica Messaggio in Linea");
    EXPECT_EQ(dialog.lblPrompt->text(), "Inserire il Messaggio da Decodificare.");
}

// Tab leaves the message box, both buttons have access keys (distinct in each language) and
// Ctrl+Enter decodes like the Decode button.
TEST_F(LineMessageTest, KeyboardUse)
{
    for (uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(language));
        TextUtility::Instance().SetLanguage(language);
        frmMain main;
        frmLineInputMsg dialog(&main);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.txtMsg->setFocus();
        dialog.txtMsg->setPlainText("METAR LIRF");
        dialog.txtMsg->moveCursor(QTextCursor::End);
        // Tab moves the focus on rather than inserting a tab character, so the text stays
        // unchanged.
        QTest::keyClick(dialog.txtMsg, Qt::Key_Tab);
        EXPECT_EQ(dialog.txtMsg->toPlainText(), "METAR LIRF");

        // QKeySequence::mnemonic reads the access key marked with "&" in each caption. An empty
        // sequence would mean the button has none.
        const QKeySequence decodeKey = QKeySequence::mnemonic(dialog.cmdDecode->text());
        const QKeySequence clearKey = QKeySequence::mnemonic(dialog.cmdClear->text());
        EXPECT_FALSE(decodeKey.isEmpty());
        EXPECT_FALSE(clearKey.isEmpty());
        EXPECT_NE(decodeKey, clearKey);

        dialog.txtMsg->setFocus();
        QTest::keyClick(dialog.txtMsg, Qt::Key_Return, Qt::ControlModifier);
        // Ctrl+Return decodes like the button: "METAR LIRF" has no "=", so it is handed on as
        // "METAR LIRF =" and the dialog is accepted.
        EXPECT_EQ(main.LineInputMsg(), "METAR LIRF =");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST_F(LineMessageTest, TypedMessageIsDecodedByTheMainWindow)
{
    frmMain main;
    // Form_Load runs before the METAR table is reset and seeded with one old row.
    main.Form_Load();
    ResetMetarTable(10);
    MetarTableRow(0).MessageText = "old";
    MetarCount = 1;
    struct Case {
        const char* typed;
        int16_t metarRows;
    };
    const Case cases[] = {
        {"METAR LIRF 141050Z 18005KT 9999 FEW030 12/08 Q1018=", 1},
        {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The modal dialog is filled and sent as a user would.
        const std::string typed = c.typed;
        // mnuLineInput_Click blocks in the modal dialog, so this zero-delay timer fires inside
        // that dialog's event loop and fills it as a user would. A failed ASSERT here only leaves
        // the lambda.
        QTimer::singleShot(0, &main, [typed] {
            auto* dialog = qobject_cast<frmLineInputMsg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->txtMsg->setPlainText(QString::fromStdString(typed));
            dialog->cmdDecode->click();
        });
        main.Input().mnuLineInput_Click();
        // After decoding, the main window clears the handed-over message. The empty case expects
        // the METAR count of 1 left by the earlier case.
        EXPECT_TRUE(main.LineInputMsg().empty());
        EXPECT_EQ(MetarCount, c.metarRows);
        // The METAR data menu is enabled and the second panel is worded from MetarCount.
        EXPECT_EQ(main.MenuItem("mnuMetarSynopData")->isEnabled(), c.metarRows > 0);
        EXPECT_EQ(main.PanelText(2), QString("Metar/TAF Data: %1").arg(c.metarRows));
    }
}

}  // namespace
