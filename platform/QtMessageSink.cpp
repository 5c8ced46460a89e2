#include "platform/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>

MsgBoxResult QtMessageSink::Show(const std::string& text, MsgBoxStyle style,
                                 MsgBoxButtons buttons, const std::string& title)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style) {
    case MsgBoxStyle::Critical:
        icon = QMessageBox::Critical;
        break;
    case MsgBoxStyle::Exclamation:
        icon = QMessageBox::Warning;
        break;
    case MsgBoxStyle::Information:
        icon = QMessageBox::Information;
        break;
    case MsgBoxStyle::Question:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    if (buttons == MsgBoxButtons::YesNo)
        standard = QMessageBox::Yes | QMessageBox::No;
    else if (buttons == MsgBoxButtons::OkCancel)
        standard = QMessageBox::Ok | QMessageBox::Cancel;

    const QString caption = title.empty() ? QApplication::applicationName() : QString::fromStdString(title);
    QMessageBox box(icon, caption, QString::fromStdString(text), standard, QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgBoxResult::Yes;
    case QMessageBox::No:
        return MsgBoxResult::No;
    case QMessageBox::Cancel:
        return MsgBoxResult::Cancel;
    default:
        break;
    }
    return MsgBoxResult::Ok;
}
