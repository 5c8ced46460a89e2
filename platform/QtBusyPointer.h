#pragma once
// The hourglass over the program's windows while the decoder works.

#include "core/Hooks.h"

class QtBusyPointer : public BusyPointer {
public:
    // Busy calls do not nest: the second SetBusy(true) keeps one hourglass, and one
    // SetBusy(false) restores the default pointer.
    void SetBusy(bool busy) override;

private:
    bool mBusy = false;
};
