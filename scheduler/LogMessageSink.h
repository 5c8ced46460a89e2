#pragma once
// Message boxes of unattended work: each text becomes a log line and the box is answered at
// once (No for a question, Ok otherwise).

#include "core/Hooks.h"

class LogList;

class LogMessageSink : public MessageSink {
public:
    explicit LogMessageSink(LogList& log) : mLog(log) {}
    MsgBoxResult Show(const std::string& text, MsgBoxStyle style, MsgBoxButtons buttons,
                      const std::string& title) override;

private:
    LogList& mLog;
};
