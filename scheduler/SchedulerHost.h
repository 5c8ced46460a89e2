#pragma once
// What a scheduler job needs of the main window.

#include <string>

class FtpConnection;

class SchedulerHost {
public:
    virtual ~SchedulerHost() = default;
    // Start: the job flag on, the slot check off, the four menus held disabled, the status
    // bar on "SCHEDULER Activated ...". End: all of it back.
    virtual void BeginJob() = 0;
    virtual void EndJob() = 0;
    // A new transfer connection for the job, its states reaching the main window's handler.
    virtual FtpConnection& NewConnection() = 0;
    // The main window's command slot ("GETFTPDIR", "GETHTTPDIR").
    virtual void SetTag(const std::string& tag) = 0;
    virtual void ShowStatus(int panel, const std::string& text) = 0;
    // Decodes the file in the progress window, to its end.
    virtual void DecodeFile(const std::string& path) = 0;
};
