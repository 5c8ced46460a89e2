#pragma once
// Pending window events during long work on the UI thread (the old DoEvents).

#include "core/Hooks.h"

class QtPendingEvents : public PendingEvents {
public:
    void Process() override;
};
