#pragma once
// The typed-message dialog: one SYNOP, METAR, SPECI or TAF message typed or pasted, handed
// to the main window's mLineInputMsg as one line. The last message sent is kept in the
// program folder's "LineInputMsg.Dat" (CR LF lines) and comes back at the next opening.

#include <QDialog>

#include <string>
#include <string_view>

#include "platform/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmLineInputMsg : public Form<QDialog> {
    Q_OBJECT

public:
    explicit frmLineInputMsg(QWidget* parent = nullptr);

    void cmdDecode_Click();
    void cmdClear_Click();

    // The one-line message for the decoder: cut after the first "=" and the character that
    // follows it (or trimmed and ended with " =" when there is none), line breaks as blanks,
    // each pair of blanks made one in a single pass. "" stays "".
    static std::string NormalizeMessage(std::string_view text);
    // The cut alone: "A B=\r\nC" gives "A B=\r"; "A B " gives "A B =".
    static std::string CutMessage(std::string_view text);
    // Writes the cut text and a CR LF to the message file; an empty text writes nothing.
    void SaveLastMessage(const std::string& text);
    const std::string& MessageFilePath() const { return mPath; }

    QPlainTextEdit* txtMsg = nullptr;
    QPushButton* cmdDecode = nullptr;
    QPushButton* cmdClear = nullptr;
    QLabel* lblPrompt = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // The text box as the old text box held it: line breaks as CR LF.
    std::string BoxText() const;

    std::string mPath;
};
