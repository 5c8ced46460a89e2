#pragma once
// Presses Space on whatever modal window is up (the splash, a message box) until destroyed.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testsupport {

class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&mTimer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                QTest::keyClick(modal, Qt::Key_Space);
        });
        mTimer.start(50);
    }

private:
    QTimer mTimer;
};

}  // namespace testsupport
