/*
 * Dialog for typing a weather message to decode; the last message is kept in LineInputMsg.Dat in
 * the application folder. Form_Load fills the box from that file, uppercased and made valid UTF-8.
 * Decode (the button or Ctrl+Enter) sends the normalized text to the main window, saves the cut
 * message and accepts. Clear deletes the file and empties the box. Text is converted between the
 * file's CR LF and the edit box's "\n" in both directions.
 */
#include "app/frmLineInputMsg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/MainWindow.h"
#include "core/AppPaths.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/RegularFile.h"
#include "core/Runtime.h"

namespace {

// Spaces removed at both ends (line breaks stay).
std::string_view TrimSpaces(std::string_view text)
{
    // Only ' ' is trimmed: "  AB  " becomes "AB", and an all-space text becomes empty.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every "\n" of the edit box back to the CR LF of a text box, and the reverse.
std::string ToCrLf(const QString& text)
{
    std::string lines = text.toStdString();
    std::string result;
    result.reserve(lines.size() + lines.size() / 16);
    // Every '\n' gets a '\r' in front of it, so "A\nB" becomes "A\r\nB". The reserve allows one
    // extra byte per 16 as an estimate.
    for (char c : lines) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

QString FromCrLf(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The CR of each CR LF pair is dropped and a lone CR becomes '\n', so "A\r\nB\rC" becomes
        // "A\nB\nC".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        result += text[i] == '\r' ? '\n' : text[i];
    }
    return QString::fromStdString(result);
}

}  // namespace

frmLineInputMsg::frmLineInputMsg(QWidget* parent) : Form(parent)
{
    setObjectName("frmLineInputMsg");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName("lblPrompt");
    layout->addWidget(lblPrompt);
    txtMsg = new QPlainTextEdit(this);
    txtMsg->setObjectName("txtMsg");
    txtMsg->setFont(QFont("Monospace"));
    txtMsg->installEventFilter(this);
    // Tab moves the focus on: a report holds no tabs.
    txtMsg->setTabChangesFocus(true);
    layout->addWidget(txtMsg, 1);
    auto* buttons = new QHBoxLayout();
    cmdDecode = new QPushButton("Decode", this);
    cmdDecode->setObjectName("cmdDecode");
    // Decode is the default button only until the text box gets focus; eventFilter turns that off.
    cmdDecode->setDefault(true);
    cmdClear = new QPushButton("Clear", this);
    cmdClear->setObjectName("cmdClear");
    cmdClear->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cmdDecode);
    buttons->addWidget(cmdClear);
    layout->addLayout(buttons);
    connect(cmdDecode, &QPushButton::clicked, this, [this] { cmdDecode_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    // Enter makes a line break in the message; Ctrl+Enter decodes it.
    for (const QKeyCombination keys : {QKeyCombination(Qt::CTRL, Qt::Key_Return),
                                       QKeyCombination(Qt::CTRL, Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, [this] { cmdDecode_Click(); });
    }
    resize(520, 220);
    Form_Load();
}

void frmLineInputMsg::Form_Load()
{
    RegisterForm();
    // mPath is set only here. SaveLastMessage and cmdClear_Click both use it, so this has to run
    // first, which the constructor does.
    mPath = paths::AppFolder() + "LineInputMsg.Dat";
    txtMsg->clear();
    std::string bytes;
    std::string error;
    // A missing file, recognised by its strerror text, is the normal first-run case and is not
    // logged. Any other read error is logged.
    if (ReadRegularFile(mPath, bytes, error)) {
        std::istringstream file(bytes);
        std::string text;
        std::string line;
        // Each line loses its trailing CR, is made valid UTF-8 and uppercased, and is joined back
        // with CR LF; FromCrLf then turns the result into the edit box's line breaks.
        while (std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            text += runtime::UpperCase(runtime::ToValidUtf8(line)) + "\r\n";
        }
        txtMsg->setPlainText(FromCrLf(text));
    } else if (error != std::strerror(ENOENT)) {
        LogList().Log(mPath + ": " + error);
    }
    if (Italian()) {
        setWindowTitle("Decodifica Messaggio in Linea");
        lblPrompt->setText("Inserire il Messaggio da Decodificare.");
        cmdDecode->setText("&Decodifica");
        cmdClear->setText("&Cancella");
    } else {
        setWindowTitle("Input Line Message Decoding");
        lblPrompt->setText("Typing the message to Decode.");
        cmdDecode->setText("&Decode");
        cmdClear->setText("&Clear");
    }
}

bool frmLineInputMsg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the text box makes a line break, not a press of Decode.
    if (watched == txtMsg && event->type() == QEvent::FocusIn) {
        // Once the box has focus, Decode stays non-default for the rest of the dialog, so Enter
        // goes into the text while the Ctrl+Enter shortcuts still decode.
        cmdDecode->setDefault(false);
        cmdDecode->setAutoDefault(false);
    }
    return QDialog::eventFilter(watched, event);
}

std::string frmLineInputMsg::BoxText() const { return ToCrLf(txtMsg->toPlainText()); }

std::string frmLineInputMsg::CutMessage(std::string_view text)
{
    // The text is kept up to and including the '=' plus one more character: "AB= CD" becomes "AB=
    // ". The min keeps "AB=" whole when '=' is the last character. Text without '=' is trimmed and
    // ends with " =": "  AB  " becomes "AB =".
    const size_t equals = text.find('=');
    if (equals != std::string_view::npos)
        return std::string(text.substr(0, std::min(text.size(), equals + 2)));
    return std::string(TrimSpaces(text)) + " =";
}

std::string frmLineInputMsg::NormalizeMessage(std::string_view text)
{
    // Empty text stays empty instead of becoming " =".
    if (text.empty())
        return {};
    std::string message = CutMessage(text);
    for (char& c : message)
        if (c == '\r' || c == '\n')
            c = ' ';
    std::string result;
    result.reserve(message.size());
    for (size_t i = 0; i < message.size(); ++i) {
        result += message[i];
        // When a space is followed by another space, the next character is skipped. A pair of
        // spaces becomes one, and a run of three becomes two.
        if (message[i] == ' ' && i + 1 < message.size() && message[i + 1] == ' ')
            ++i;
    }
    return result;
}

void frmLineInputMsg::SaveLastMessage(const std::string& text)
{
    // An empty message leaves the stored file as it is.
    if (text.empty())
        return;
    // The last message stays as it was when the new one cannot be written whole.
    std::string error;
    // The file holds the cut message with CR LF line ends, not the normalized one.
    if (!ReplaceFileContent(mPath, CutMessage(text) + "\r\n", FileReplacement::Kind::Private, error))
        LogList().Log(mPath + ": " + error);
}

void frmLineInputMsg::cmdDecode_Click()
{
    // The main window gets the normalized text, while the file keeps the box text only cut at the
    // '='.
    const std::string text = BoxText();
    MainWindow::Instance().SetLineInputMsg(NormalizeMessage(text));
    SaveLastMessage(text);
    accept();
}

void frmLineInputMsg::cmdClear_Click()
{
    std::error_code error;
    // With the error_code overload, a file that is already missing raises no exception.
    std::filesystem::remove(mPath, error);
    txtMsg->clear();
}
