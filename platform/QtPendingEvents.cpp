#include "platform/QtPendingEvents.h"

#include <QCoreApplication>

void QtPendingEvents::Process()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
