#pragma once
// The main window's side of a scheduler job, doing what the job asks and showing nothing: each
// job has a connection of its own, and a file to decode is decoded.

#include <memory>
#include <string>

#include "decoder/MeteoDecode.h"
#include "scheduler/SchedulerHost.h"
#include "transfer/FtpConnection.h"

namespace schedulertest {

class QuietJobHost : public SchedulerHost {
public:
    void BeginJob() override {}
    void EndJob() override {}
    FtpConnection& NewConnection() override
    {
        connection = std::make_unique<FtpConnection>();
        return *connection;
    }
    void SetTag(const std::string&) override {}
    void ShowStatus(int, const std::string&) override {}
    void DecodeFile(const std::string& path) override { MeteoDecode().DecodeFile(path); }

    std::unique_ptr<FtpConnection> connection;
};

}  // namespace schedulertest
