#include "platform/QtBusyPointer.h"

#include <QApplication>
#include <QCursor>

void QtBusyPointer::SetBusy(bool busy)
{
    if (busy == mBusy)
        return;
    mBusy = busy;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}
