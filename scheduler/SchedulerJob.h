#pragma once
// One unattended job for a scheduler address: brings the source's new files into
// MeteoFiles/SchedAddress<a>, decodes each one and exports its rows beside it as "<file>.csv"
// when asked to, and uploads the job's CSV files to AddressFtpForCSV. The job never opens a
// box: every message it meets becomes a log line, and a failing step is logged and passed over.
//
// The job never waits: it starts a transfer, returns to the event loop, and takes its next
// step when the connection says the command is over (or is gone). Copies, decoding and export
// run in between, each to its end.
//
// Sources: "ftp://..." and "http://..." addresses, or a disk folder, either absolute
// ("/data/in/") or in drive form ("D:\data\", read as "/data/").
//
// A complete download is kept and decoded whatever its size. A job may have a deadline on the
// scheduler clock: a listing, download or upload still running then is ended (a log line names
// it; a download leaves no file), and each file not yet copied, downloaded or sent gets a line
// instead.

#include <QObject>
#include <QPointer>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "transfer/FtpConnection.h"
#include "transfer/TransferAddress.h"

class LogList;
class LogMessageSink;
class QTimer;
class SchedulerHost;

class SchedulerJob : public QObject {
    Q_OBJECT

public:
    struct Address {
        std::string source;
        std::string user;
        bool decoding = false;
    };

    explicit SchedulerJob(SchedulerHost& host, QObject* parent = nullptr);
    ~SchedulerJob() override;

    // Starts the job for address number `a` (0 to 3); Finished comes at its end. A job with
    // no transfer to wait for ends before Start returns. A running job ignores Start. An
    // address that reads in more than one way is refused: one log line, and nothing runs. An
    // upload address that does is refused at the upload: one log line, and nothing is sent.
    void Start(int a, const Address& address);
    bool Running() const { return mRunning; }
    // Whether the last Start refused its address.
    bool Refused() const { return mRefused; }
    // The end of the scheduler run the job belongs to, on the scheduler clock (none: no end),
    // the time the run serves (`from`, "HH.MM") and the next one (`to`), which it leaves free.
    struct Deadline {
        std::optional<std::time_t> at;
        std::string from;
        std::string to;
        bool Passed() const;
    };
    void SetDeadline(Deadline deadline) { mDeadline = std::move(deadline); }
    // The line for what a run did not reach before its end: "Address1", "File a.txt".
    static std::string NotReached(const std::string& what, const std::string& to);

    // The local folder of a disk source, or "" when `source` is not one.
    static std::string DiskFolder(const std::string& source);
    // The CSV files the last run wrote, in order.
    const std::vector<std::string>& Exported() const { return mExported; }

signals:
    void Finished();

private:
    // What the job waits for.
    enum class Step { None, Listing, Download, Upload };
    class SinkSwap;

    void CopyFromDisk(const std::string& folder, bool decoding);
    void StartRemote(const transferaddress::UsableAddress& source, const std::string& password);
    void Listed(bool done);
    void DownloadNext();
    void Downloaded(bool done);
    void DecodeAndExport(const std::string& path);
    void StartUpload();
    void UploadNext();
    void Finish();
    // Waits for the running command without blocking: Resume follows from the event loop.
    void Await(Step step);
    void CommandOver(TransferState state);
    void Resume();
    // Ends the awaited transfer once the deadline has passed; until then reads the clock again.
    void Overtime();
    void WatchDeadline();

    SchedulerHost& mHost;
    std::unique_ptr<LogList> mLog;
    std::unique_ptr<LogMessageSink> mSink;
    std::unique_ptr<SinkSwap> mSwap;
    QPointer<FtpConnection> mConnection;
    bool mRunning = false;
    bool mRefused = false;
    Step mStep = Step::None;
    bool mAwaiting = false;
    TransferState mLastState = TransferState::NoInfo;
    Deadline mDeadline;
    QTimer* mOvertime = nullptr;  // reads the clock while a transfer is awaited

    Address mAddress;
    std::string mSource;      // the address with its keyring password in place
    std::string mPassword;
    std::string mTarget;      // MeteoFiles/SchedAddress<a>
    std::string mDirectory;   // remote directory of the listing and the downloads
    std::vector<std::string> mEntries;
    size_t mNext = 0;         // next listing entry, then next CSV file to send
    std::string mLocal;       // the file being downloaded
    std::string mSending;     // the name being uploaded
    std::vector<std::string> mExported;
};
