/*
 * Turns each message box into one log line and answers it at once, without waiting for a user.
 */
#include "scheduler/LogMessageSink.h"

#include "core/LogList.h"

MsgBoxResult LogMessageSink::Show(const std::string& text, MsgBoxStyle, MsgBoxButtons buttons,
                                  const std::string&)
{
    // Line breaks become spaces so that a multi-line text stays a single log line.
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    mLog.Log(line);
    switch (buttons) {
    case MsgBoxButtons::YesNo:
        return MsgBoxResult::No;
    case MsgBoxButtons::OkCancel:
        return MsgBoxResult::Cancel;
    case MsgBoxButtons::Ok:
        break;
    }
    return MsgBoxResult::Ok;
}
