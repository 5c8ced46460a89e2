#include "platform/MainWindowLink.h"

namespace {

MainWindowLink* registered = nullptr;

}  // namespace

MainWindowLink* MainWindowLink::Get() { return registered; }

void MainWindowLink::Register(MainWindowLink* link) { registered = link; }
