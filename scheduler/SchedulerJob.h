#pragma once
// One unattended job for a scheduler address: brings the source's new files into
// MeteoFiles/SchedAddress<a>, decodes each one and exports its rows beside it as "<file>.csv"
// when asked to, and uploads the job's CSV files to AddressFtpForCSV. The job never opens a
// box: every message it meets becomes a log line, and a failing step is logged and passed over.
//
// Sources: "ftp://..." and "http://..." addresses, or a disk folder, either absolute
// ("/data/in/") or in drive form ("D:\data\", read as "/data/").

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "transfer/FtpConnection.h"

class LogList;
class SchedulerHost;

class SchedulerJob {
public:
    struct Address {
        std::string source;
        std::string user;
        bool decoding = false;
    };

    // Files shorter than this are taken as broken downloads, deleted and fetched again later.
    static constexpr long long kShortestFile = 512;

    explicit SchedulerJob(SchedulerHost& host);
    ~SchedulerJob();

    // Runs the job for address number `a` (0 to 3) to its end.
    void Run(int a, const Address& address);

    // The local folder of a disk source, or "" when `source` is not one.
    static std::string DiskFolder(const std::string& source);
    // The CSV files the last run wrote, in order.
    const std::vector<std::string>& Exported() const { return mExported; }

private:
    void CopyFromDisk(const std::string& folder, const std::string& target, bool decoding);
    void DownloadRemote(const Address& address, const std::string& password,
                        const std::string& target);
    void DecodeAndExport(const std::string& path);
    void Upload();
    // Waits for the running command: true when it ended with "End Of Operation". The connection
    // may be gone afterwards (freed by its owner during the wait); the job then stops using it.
    bool Wait();

    SchedulerHost& mHost;
    std::unique_ptr<LogList> mLog;
    QPointer<FtpConnection> mConnection;
    std::vector<std::string> mExported;
};
