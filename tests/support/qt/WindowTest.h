#pragma once
// Window tests: a program folder with the laid-out data files of the build, the shipped
// settings, an empty station table as a first start sees it, a recording message sink, and
// pending events processed as in the program.

#include <filesystem>

#include <gtest/gtest.h>

#include "core/Hooks.h"
#include "platform/QtPendingEvents.h"
#include "support/ProgramFolder.h"
#include "support/TestFiles.h"

namespace testsupport {

class WindowTest : public ::testing::Test {
protected:
    WindowTest() { hooks::SetPendingEvents(&pendingEvents); }
    ~WindowTest() override { hooks::SetPendingEvents(nullptr); }

    std::filesystem::path Dir() const { return programFolder.Folder(); }

    ProgramFolder programFolder{{.dataFiles = true, .stationSql = "", .maxMessages = {}, .language = {}}};
    RecordingMessageSink& messages = programFolder.messages;
    QtPendingEvents pendingEvents;
};

}  // namespace testsupport
