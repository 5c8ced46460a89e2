/*
 * Keeps a set of holder addresses: any Take disables the main window's Input menu, and only the
 * Release that empties the set enables it again.
 */
#include "app/InputMenuHold.h"

#include <set>

#include "app/MainWindow.h"

namespace {

std::set<const void*>& Holders()
{
    static std::set<const void*> holders;
    return holders;
}

void EnableInput(bool enabled)
{
    if (MainWindow::Exists()) {
        MainWindow::Instance().EnableMenu("mnuInput", enabled);
    }
}

}  // namespace

void InputMenuHold::Take(const void* holder)
{
    // A holder taken twice is stored once, so a single Release frees it.
    Holders().insert(holder);
    EnableInput(false);
}

void InputMenuHold::Release(const void* holder)
{
    Holders().erase(holder);
    if (Holders().empty()) {
        EnableInput(true);
    }
}

bool InputMenuHold::Held()
{
    return !Holders().empty();
}
