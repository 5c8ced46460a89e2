#include "platform/QtMessageSink.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// Answers the next message box with `button` and reports what the box showed.
struct BoxAnswer {
    explicit BoxAnswer(QMessageBox::StandardButton click) : button(click) {}

    QMessageBox::StandardButton button;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString text;
    QString title;
    bool seen = false;

    void Arm()
    {
        QTimer::singleShot(0, [this] { Answer(); });
    }
    void Answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [this] { Answer(); });
            return;
        }
        seen = true;
        icon = box->icon();
        buttons = box->standardButtons();
        text = box->text();
        title = box->windowTitle();
        box->button(button)->click();
    }
};

TEST(QtMessageSink, ShowsTheStyleAndButtonsAndReturnsTheAnswer)
{
    QApplication::setApplicationName("Nimbrix");
    struct Case {
        MsgBoxStyle style;
        MsgBoxButtons buttons;
        QMessageBox::StandardButton click;
        QMessageBox::Icon icon;
        MsgBoxResult result;
    };
    const Case cases[] = {
        {MsgBoxStyle::Critical, MsgBoxButtons::Ok, QMessageBox::Ok, QMessageBox::Critical, MsgBoxResult::Ok},
        {MsgBoxStyle::Question, MsgBoxButtons::YesNo, QMessageBox::Yes, QMessageBox::Question, MsgBoxResult::Yes},
        {MsgBoxStyle::Question, MsgBoxButtons::YesNo, QMessageBox::No, QMessageBox::Question, MsgBoxResult::No},
        {MsgBoxStyle::Exclamation, MsgBoxButtons::OkCancel, QMessageBox::Cancel, QMessageBox::Warning,
         MsgBoxResult::Cancel},
        {MsgBoxStyle::Information, MsgBoxButtons::Ok, QMessageBox::Ok, QMessageBox::Information, MsgBoxResult::Ok},
    };
    QtMessageSink sink;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.click));
        BoxAnswer answer(c.click);
        answer.Arm();
        EXPECT_EQ(sink.Show("Weather Font Installation Error!", c.style, c.buttons), c.result);
        ASSERT_TRUE(answer.seen);
        EXPECT_EQ(answer.icon, c.icon);
        EXPECT_TRUE(answer.buttons.testFlag(c.click));
        EXPECT_EQ(answer.text, "Weather Font Installation Error!");
        EXPECT_EQ(answer.title, "Nimbrix");
    }
    BoxAnswer titled(QMessageBox::Ok);
    titled.Arm();
    sink.Show("text", MsgBoxStyle::Critical, MsgBoxButtons::Ok, "Own title");
    EXPECT_EQ(titled.title, "Own title");
}

}  // namespace
