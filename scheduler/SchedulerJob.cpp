/*
 * Runs one job as a chain of steps. Start picks a disk copy or a remote listing; the listing feeds
 * DownloadNext, each finished download goes through Downloaded and possibly DecodeAndExport, then
 * StartUpload and UploadNext send the exported CSV files, and Finish restores the host. Each
 * transfer is asynchronous: Await records the Step and arms the overtime timer, the connection's
 * end or destruction reaches CommandOver, and a queued Resume dispatches on the recorded Step.
 * mNext serves first as the cursor over listing entries and then over exported files.
 */
#include "scheduler/SchedulerJob.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/RegularFile.h"
#include "core/Settings.h"
#include "core/Language.h"
#include "decoder/ResultRows.h"
#include "scheduler/LogMessageSink.h"
#include "scheduler/SchedulerClock.h"
#include "scheduler/SchedulerHost.h"
#include "scheduler/SchedulerPasswords.h"
#include "transfer/FtpConnection.h"
#include "transfer/InternetTransfer.h"
#include "transfer/ListingParser.h"
#include "transfer/TransferAddress.h"
#include "views/grids/GridExporter.h"

namespace fs = std::filesystem;

namespace {

// The row counts in DecodeAndExport then describe only the file just decoded.
void EmptyBothTables()
{
    results::EmptyTable(results::TableKind::Metar);
    results::EmptyTable(results::TableKind::Synop);
}

// With the error_code overload an unreadable path counts as absent instead of throwing.
bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

// How often an awaited transfer reads the clock for the deadline.
constexpr std::time_t kDeadlinePollMs = 500;

}  // namespace


// Puts the job's sink in place of the message boxes from the job's start to its end.
class SchedulerJob::SinkSwap {
public:
    // The sink in place at the job's start is kept and put back on destruction, whatever sink that
    // was.
    explicit SinkSwap(MessageSink& sink) : mPrevious(&hooks::Messages()) { hooks::SetMessages(&sink); }
    ~SinkSwap() { hooks::SetMessages(mPrevious); }
    SinkSwap(const SinkSwap&) = delete;
    SinkSwap& operator=(const SinkSwap&) = delete;

private:
    MessageSink* mPrevious;
};

SchedulerJob::SchedulerJob(SchedulerHost& host, QObject* parent)
    : QObject(parent), mHost(host), mLog(std::make_unique<LogList>()), mOvertime(new QTimer(this))
{
    mOvertime->setSingleShot(true);
    connect(mOvertime, &QTimer::timeout, this, [this] { Overtime(); });
}

SchedulerJob::~SchedulerJob()
{
    // Disconnecting first keeps signals from the connection away from this half-destroyed job.
    if (mConnection)
        mConnection->disconnect(this);
    // The previous sink goes back while mSink still exists.
    mSwap.reset();
}

// Without an `at` the deadline never passes.
bool SchedulerJob::Deadline::Passed() const { return at && SchedulerClock::Reached(*at); }

std::string SchedulerJob::NotReached(const std::string& what, const std::string& to)
{
    return what + Say(" non raggiunto prima dello Scheduler delle ", " not reached before the scheduler run at ") + to;
}

std::string SchedulerJob::DiskFolder(const std::string& source)
{
    std::string folder;
    if (!source.empty() && source.front() == '/')
        folder = source;
    else if (source.size() >= 2 && source[1] == ':') {
        folder = source.substr(2);
        for (char& c : folder)
            if (c == '\\')
                c = '/';
        if (folder.empty() || folder.front() != '/')
            folder.insert(folder.begin(), '/');
    } else
        return "";
    // `folder` is non-empty here, so back() is valid.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

void SchedulerJob::Start(int a, const Address& address)
{
    // An ignored Start leaves mRefused and Exported as the running job has them.
    if (mRunning)
        return;
    const std::string folder = DiskFolder(address.source);
    const auto refused = [this, a](const std::string& refusal) {
        mLog->Log(Say("Scheduler per Address", "Scheduler for Address") + std::to_string(a) + ": " +
                  refusal);
    };
    std::optional<transferaddress::UsableAddress> remote;
    if (folder.empty())
        remote = transferaddress::ReadStoredAddress(address.source).Usable(refused);
    // A refused address returns before any state changes, so Exported still holds the previous
    // run's files.
    mRefused = folder.empty() && !remote;
    if (mRefused)
        return;
    mRunning = true;
    mExported.clear();
    mEntries.clear();
    mAddress = address;
    mSink = std::make_unique<LogMessageSink>(*mLog);
    mSwap = std::make_unique<SinkSwap>(*mSink);
    mConnection = &mHost.NewConnection();
    connect(mConnection, &FtpConnection::CommandEnded, this, [this](TransferState state) { CommandOver(state); });
    // A connection freed by its owner ends the command it was running.
    connect(mConnection, &QObject::destroyed, this, [this] { CommandOver(TransferState::NoInfo); });
    // From here every path must reach Finish, which undoes BeginJob and the sink swap.
    mHost.BeginJob();

    mTarget = paths::MeteoFilesFolder() + "SchedAddress" + std::to_string(a);
    if (!folder.empty()) {
        CopyFromDisk(folder, address.decoding);
        // The copy runs to its end before StartUpload; without a transfer to await, Finished is
        // emitted before Start returns.
        StartUpload();
        return;
    }
    const std::optional<std::string> password =
        SchedulerPasswords::Instance().Read(SettingKey::PasswAddress, a);
    if (!password) {
        mLog->Log(Say("Password di Address", "Password of Address") + std::to_string(a) +
                  Say(" non leggibile: indirizzo saltato", " cannot be read: address skipped"));
        // mExported was cleared above, so the upload step sends nothing and only ends the job.
        StartUpload();
        return;
    }
    StartRemote(*remote, *password);
}

void SchedulerJob::CopyFromDisk(const std::string& folder, bool decoding)
{
    const std::vector<std::string> names = VisibleFileNames(folder);
    if (names.empty())
        return;
    std::error_code error;
    fs::create_directories(mTarget, error);
    for (const std::string& name : names) {
        const fs::path local = fs::path(mTarget) / name;
        // After the deadline, files already on disk are passed over silently; only missing ones
        // get a line.
        if (mDeadline.Passed()) {
            if (!Exists(local))
                mLog->Log(NotReached("File " + name, mDeadline.to));
            continue;
        }
        mLog->Log("Copy file: " + name + " ...");
        // An existing file of the same name counts as saved: it is neither copied nor decoded
        // again.
        if (Exists(local)) {
            mLog->Log("File " + name + Say(" presente su disco", " already saved"));
            continue;
        }
        // Copied under a temporary name, so a failed copy leaves nothing a later job would
        // take as saved.
        const fs::path partial = fs::path(mTarget) / (name + ".part");
        std::error_code copyError;
        fs::copy_file(fs::path(folder) / name, partial, fs::copy_options::overwrite_existing, copyError);
        if (!copyError)
            fs::rename(partial, local, copyError);
        if (copyError) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            mLog->Log(copyError.message() + " (" + (fs::path(folder) / name).string() + ")");
            continue;
        }
        if (decoding)
            DecodeAndExport(local.string());
    }
}

void SchedulerJob::StartRemote(const transferaddress::UsableAddress& source,
                               const std::string& password)
{
    FtpConnection& connection = *mConnection;
    mPassword = password;
    mSource = SchedulerPasswords::Instance().RevealAddress(source);
    connection.SetConnectionParam(mSource, mAddress.user, mPassword, false);
    connection.ResetSize();
    mDirectory.clear();
    // FTP lists the address's directory part; HTTP and any other protocol keep mDirectory empty.
    if (connection.GetConnectionProtocol() == InternetTransfer::kFtp) {
        mHost.SetTag("GETFTPDIR");
        mDirectory = connection.GetDirPart(mAddress.source);
    } else if (connection.GetConnectionProtocol() == InternetTransfer::kHttp) {
        mHost.SetTag("GETHTTPDIR");
    }
    mLog->Log("[SCHEDULER] - " + transferaddress::Redacted(mAddress.source));
    std::error_code error;
    fs::create_directories(mTarget, error);

    // A nonzero return means the listing never started, so it is treated as failed without
    // waiting.
    if (connection.GetDir(mDirectory) != 0) {
        Listed(false);
        return;
    }
    Await(Step::Listing);
}

void SchedulerJob::Listed(bool done)
{
    if (!done) {
        mLog->Log(Say("Errore durante il Downloading ...", "Error on Downloading ..."));
        StartUpload();
        return;
    }
    mEntries = mConnection->GetFileList();
    mNext = 0;
    DownloadNext();
}

void SchedulerJob::DownloadNext()
{
    std::error_code error;
    // mConnection is a QPointer, so a destroyed connection ends the loop and the job goes on to
    // the upload step.
    while (mNext < mEntries.size() && mConnection) {
        // The cursor moves before the transfer starts, so Resume continues with the following
        // entry.
        const std::string& entry = mEntries[mNext++];
        if (!listing::IsFileEntry(entry))
            continue;
        if (!transferaddress::IsSafeLocalName(entry)) {
            mLog->Log("Refused file name from the listing: " + entry);
            continue;
        }
        const fs::path local = fs::path(mTarget) / entry;
        if (mDeadline.Passed()) {
            if (!Exists(local))
                mLog->Log(NotReached("File " + entry, mDeadline.to));
            continue;
        }
        mLog->Log("Download file: " + entry + " ...");
        if (Exists(local)) {
            mLog->Log("File " + entry + Say(" presente su disco", " already saved"));
            continue;
        }
        mLocal = local.string();
        FtpConnection& connection = *mConnection;
        connection.SetConnectionParam(mSource, mAddress.user, mPassword, false);
        connection.ResetSize();
        // The name as listed, escaped again for the address.
        if (connection.GetFile(transferaddress::PercentEncoded(entry), mLocal, mDirectory) == 0) {
            Await(Step::Download);
            return;
        }
        // Whatever the failed start left at mLocal is removed, so the next run does not take it as
        // saved.
        fs::remove(mLocal, error);
        mLog->Log(Say("Errore durante il Downloading", "Error on Downloading"));
    }
    StartUpload();
}

void SchedulerJob::Downloaded(bool done)
{
    if (!done) {
        std::error_code error;
        // Removing the failed file keeps the Exists check from taking it as saved on the next run.
        fs::remove(mLocal, error);
        mLog->Log(Say("Errore durante il Downloading", "Error on Downloading"));
    } else if (mAddress.decoding) {
        DecodeAndExport(mLocal);
    }
    DownloadNext();
}

void SchedulerJob::DecodeAndExport(const std::string& path)
{
    const std::string name = fs::path(path).filename().string();
    EmptyBothTables();
    mHost.ShowStatus(2, name);
    mHost.DecodeFile(path);
    mHost.ShowStatus(1, Say("SCHEDULER Attivo ...", "SCHEDULER Activated ..."));
    mLog->Log(Say("Creazione file csv ...", "Creating csv file ..."));
    const int synops = results::RowCount(results::TableKind::Synop);
    const int metars = results::RowCount(results::TableKind::Metar);
    if (synops > 0 || metars > 0) {
        // With 3 Synop rows and 5 Metar rows the Metar table is exported; a tie also picks Metar.
        const results::TableKind kind = synops > metars ? results::TableKind::Synop : results::TableKind::Metar;
        if (GridExporter::ExportUnattended(kind, path))
            mExported.push_back(path + ".csv");
        EmptyBothTables();
    }
    mHost.ShowStatus(2, "");
}

void SchedulerJob::StartUpload()
{
    // No upload address configured: the job ends without sending.
    const std::string stored = Settings::Text(SettingKey::AddressFtpForCSV);
    if (stored.empty()) {
        Finish();
        return;
    }
    const std::optional<transferaddress::UsableAddress> usable =
        transferaddress::ReadStoredAddress(stored).Usable([this](const std::string& refusal) {
            mLog->Log(SettingName(SettingKey::AddressFtpForCSV) + ": " + refusal);
        });
    if (!usable) {
        Finish();
        return;
    }
    const std::string& address = usable->Text();
    const std::string user = Settings::Text(SettingKey::UserFtpForCSV);
    const std::optional<std::string> password =
        SchedulerPasswords::Instance().Read(SettingKey::PasswFtpForCSV);
    if (!password) {
        mLog->Log(Say("Password di AddressFtpForCSV non leggibile: invio saltato",
                      "Password of AddressFtpForCSV cannot be read: upload skipped"));
        Finish();
        return;
    }
    // The connection may have been destroyed during the downloads.
    if (!mConnection) {
        Finish();
        return;
    }
    mConnection->SetConnectionParam(address, user, *password, false);
    mConnection->ResetSize();
    mDirectory = mConnection->GetDirPart(address);
    mNext = 0;
    UploadNext();
}

void SchedulerJob::UploadNext()
{
    while (mNext < mExported.size() && mConnection) {
        const std::string& entry = mExported[mNext++];
        // A CSV file removed since its export is skipped.
        if (entry.empty() || !Exists(entry))
            continue;
        mSending = fs::path(entry).filename().string();
        if (mDeadline.Passed()) {
            mLog->Log("File " + mSending +
                      Say(" non inviato prima dello Scheduler delle ", " not sent before the scheduler run at ") +
                      mDeadline.to);
            continue;
        }
        mLog->Log(Say("Invio file: ", "Sending file: ") + mSending + " ...");
        // The name escaped for the address, as the downloads' names are.
        if (mConnection->PutFile(entry, transferaddress::PercentEncoded(mSending), mDirectory) == 0) {
            Await(Step::Upload);
            return;
        }
        mLog->Log(Say("Errore durante l'invio del file: ", "Error on sending file: ") + mSending);
    }
    Finish();
}

void SchedulerJob::Finish()
{
    if (mConnection) {
        // Disconnecting before closing keeps CloseConnection's own end signals out of CommandOver.
        mConnection->disconnect(this);
        mConnection->CloseConnection();
    }
    mConnection = nullptr;
    mStep = Step::None;
    mOvertime->stop();
    mHost.EndJob();
    // The swap goes before the sink it points at is freed.
    mSwap.reset();
    mSink.reset();
    mRunning = false;
    // Emitted last, with mRunning already false, so a handler can call Start again.
    emit Finished();
}

void SchedulerJob::Await(Step step)
{
    mStep = step;
    mAwaiting = true;
    // mAwaiting is set before watching begins, so an end reported during WatchForEndOfCommand is
    // not ignored.
    WatchDeadline();
    mConnection->WatchForEndOfCommand();
}

// The wait gets the time left to the deadline, read again on the scheduler clock at least every
// kDeadlinePollMs, so a clock set forward meanwhile is seen.
void SchedulerJob::WatchDeadline()
{
    if (!mDeadline.at)
        return;
    const std::time_t left = *mDeadline.at - SchedulerClock::Seconds(SchedulerClock::Now());
    // With 3 s left, 3000 ms is clamped to 500; with the deadline already passed, the negative
    // value becomes 0 and the timer fires at once.
    mOvertime->start(std::chrono::milliseconds(std::clamp<std::time_t>(left * 1000, 0, kDeadlinePollMs)));
}

void SchedulerJob::Overtime()
{
    // A timeout left over after the command ended, or after the connection went away, does
    // nothing.
    if (!mAwaiting || !mConnection)
        return;
    if (!mDeadline.Passed()) {
        WatchDeadline();
        return;
    }
    std::string what;
    switch (mStep) {
    case Step::Listing:
        what = Say("Elenco ", "Listing ") + transferaddress::Redacted(mAddress.source);
        break;
    case Step::Download: what = "File " + fs::path(mLocal).filename().string(); break;
    case Step::Upload: what = "File " + mSending; break;
    // Nothing is awaited, so there is nothing to end.
    case Step::None: return;
    }
    const std::string times = " (" + mDeadline.from + " - " + mDeadline.to + ")";
    // The line is written only when EndCommand reports that it ended a command.
    if (mConnection->EndCommand("Still running after the time between scheduler runs" + times))
        mLog->Log(what +
                  Say(" ancora in corso dopo il tempo tra due avvii dello Scheduler",
                      " still running after the time between scheduler runs") +
                  times + Say(": trasferimento interrotto", ": transfer stopped"));
}

// Called inside the connection's own handlers: only notes the end, and takes the next step
// from the event loop.
void SchedulerJob::CommandOver(TransferState state)
{
    // Only the first end of an awaited command counts; a second signal, such as destroyed after
    // CommandEnded, is dropped.
    if (!mAwaiting)
        return;
    mAwaiting = false;
    mOvertime->stop();
    mLastState = state;
    // Queued, so the next step starts after the connection's handler has returned.
    QMetaObject::invokeMethod(this, [this] { Resume(); }, Qt::QueuedConnection);
}

void SchedulerJob::Resume()
{
    // A connection freed meanwhile counts as a failed command; the job then stops using it.
    const bool done = mConnection && mLastState == TransferState::EndOfOperation;
    // The step is cleared before dispatch because the handler may Await a new one.
    const Step step = mStep;
    mStep = Step::None;
    switch (step) {
    case Step::Listing:
        Listed(done);
        break;
    case Step::Download:
        Downloaded(done);
        break;
    case Step::Upload:
        if (!done)
            mLog->Log(Say("Errore durante l'invio del file: ", "Error on sending file: ") + mSending);
        UploadNext();
        break;
    case Step::None:
        break;
    }
}
