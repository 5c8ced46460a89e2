/*
 * Each override forwards to the main window held by reference, which must outlive the host.
 */
#pragma once
// The main window as a scheduler job sees it.

#include "scheduler/SchedulerHost.h"

class MainWindow;

class MainSchedulerHost : public SchedulerHost {
public:
    explicit MainSchedulerHost(MainWindow& main) : mMain(main) {}

    void BeginJob() override;
    void EndJob() override;
    FtpConnection& NewConnection() override;
    void SetTag(const std::string& tag) override;
    void ShowStatus(int panel, const std::string& text) override;
    void DecodeFile(const std::string& path) override;

private:
    MainWindow& mMain;
};
