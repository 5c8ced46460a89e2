#pragma once
// Message boxes of core/ and decoder/ shown as QMessageBox over the active window.

#include "core/Hooks.h"

class QtMessageSink : public MessageSink {
public:
    // An empty title gives the program's name.
    MsgBoxResult Show(const std::string& text, MsgBoxStyle style,
                      MsgBoxButtons buttons = MsgBoxButtons::Ok,
                      const std::string& title = {}) override;
};
