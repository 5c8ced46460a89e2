// Nimbrix: decodes and shows WMO weather reports.
#include <QApplication>

#include "app/SessionBus.h"
#include "app/frmMain.h"
#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "platform/QtBusyPointer.h"
#include "platform/QtMessageSink.h"
#include "platform/QtPendingEvents.h"

int main(int argc, char** argv)
{
    // Before anything touches D-Bus: a bus started for this run would outlive it.
    DisableSessionBusAutolaunch();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Nimbrix");
    paths::SetAppFolder(QCoreApplication::applicationDirPath().toStdString());

    QtMessageSink messages;
    QtPendingEvents pendingEvents;
    QtBusyPointer busyPointer;
    hooks::SetMessages(&messages);
    hooks::SetPendingEvents(&pendingEvents);
    hooks::SetBusyPointer(&busyPointer);

    frmMain& main = frmMain::Instance();
    // A second instance of the program leaves at once, without a message.
    if (!main.Form_Initialize())
        return 0;
    main.show();
    return QApplication::exec();
}
