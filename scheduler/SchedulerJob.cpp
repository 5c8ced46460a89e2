#include "scheduler/SchedulerJob.h"

#include <filesystem>
#include <system_error>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/Settings.h"
#include "core/Language.h"
#include "decoder/ResultRows.h"
#include "scheduler/LogMessageSink.h"
#include "scheduler/SchedulerHost.h"
#include "scheduler/SchedulerPasswords.h"
#include "transfer/FtpConnection.h"
#include "transfer/TransferAddress.h"
#include "views/grids/GridExporter.h"

namespace fs = std::filesystem;

namespace {

// Puts the job's sink in place of the message boxes for as long as it lives.
class SinkSwap {
public:
    explicit SinkSwap(MessageSink& sink) : mPrevious(&hooks::Messages()) { hooks::SetMessages(&sink); }
    ~SinkSwap() { hooks::SetMessages(mPrevious); }
    SinkSwap(const SinkSwap&) = delete;
    SinkSwap& operator=(const SinkSwap&) = delete;

private:
    MessageSink* mPrevious;
};

void EmptyBothTables()
{
    results::EmptyTable(results::TableKind::Metar);
    results::EmptyTable(results::TableKind::Synop);
}

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

SchedulerJob::SchedulerJob(SchedulerHost& host)
    : mHost(host), mLog(std::make_unique<LogList>())
{
}

SchedulerJob::~SchedulerJob() = default;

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
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

void SchedulerJob::Run(int a, const Address& address)
{
    mExported.clear();
    LogMessageSink sink(*mLog);
    SinkSwap swap(sink);
    mConnection = &mHost.NewConnection();
    mHost.BeginJob();

    const std::string target = paths::MeteoFilesFolder() + "SchedAddress" + std::to_string(a);
    const std::string folder = DiskFolder(address.source);
    if (!folder.empty()) {
        CopyFromDisk(folder, target, address.decoding);
    } else {
        const std::optional<std::string> password =
            SchedulerPasswords::Instance().Read(SettingKey::PasswAddress, a);
        if (!password)
            mLog->Log(Say("Password di Address", "Password of Address") + std::to_string(a) +
                      Say(" non leggibile: indirizzo saltato", " cannot be read: address skipped"));
        else
            DownloadRemote(address, *password, target);
    }
    Upload();

    if (mConnection)
        mConnection->CloseConnection();
    mConnection = nullptr;
    mHost.EndJob();
}

void SchedulerJob::CopyFromDisk(const std::string& folder, const std::string& target, bool decoding)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code kindError;
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(kindError) && !name.empty() && name.front() != '.')
            names.push_back(name);
    }
    if (names.empty())
        return;
    fs::create_directories(target, error);
    for (const std::string& name : names) {
        mLog->Log("Copy file: " + name + " ...");
        const fs::path local = fs::path(target) / name;
        if (Exists(local)) {
            mLog->Log("File " + name + Say(" presente su disco", " already saved"));
            continue;
        }
        // Copied under a temporary name, so a failed copy leaves nothing a later job would
        // take as saved.
        const fs::path partial = fs::path(target) / (name + ".part");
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

void SchedulerJob::DownloadRemote(const Address& address, const std::string& password,
                                  const std::string& target)
{
    FtpConnection& connection = *mConnection;
    const std::string source = SchedulerPasswords::Instance().RevealAddress(address.source);
    connection.SetConnectionParam(source, address.user, password, false);
    connection.ResetSize();
    std::string directory;
    if (connection.GetConnectionProtocol() == 2) {
        mHost.SetTag("GETFTPDIR");
        directory = connection.GetDirPart(address.source);
    } else if (connection.GetConnectionProtocol() == 4) {
        mHost.SetTag("GETHTTPDIR");
    }
    mLog->Log("[SCHEDULER] - " + transferaddress::Redacted(address.source));
    std::error_code error;
    fs::create_directories(target, error);

    if (connection.GetDir(directory) != 0 || !Wait()) {
        mLog->Log(Say("Errore durante il Downloading ...", "Error on Downloading ..."));
        return;
    }
    const std::vector<std::string> entries = connection.GetFileList();
    for (const std::string& entry : entries) {
        if (!mConnection)
            return;
        if (entry.empty() || entry.back() == '/' || entry.back() == '\\')
            continue;
        if (!transferaddress::IsSafeLocalName(entry)) {
            mLog->Log("Refused file name from the listing: " + entry);
            continue;
        }
        const std::string& name = entry;
        mLog->Log("Download file: " + name + " ...");
        const fs::path local = fs::path(target) / name;
        if (Exists(local)) {
            mLog->Log("File " + name + Say(" presente su disco", " already saved"));
            continue;
        }
        connection.SetConnectionParam(source, address.user, password, false);
        connection.ResetSize();
        const bool started = connection.GetFile(directory + entry, local.string(), "") == 0;
        if (!started || !Wait()) {
            fs::remove(local, error);
            mLog->Log(Say("Errore durante il Downloading", "Error on Downloading"));
            continue;
        }
        std::error_code sizeError;
        const auto size = fs::file_size(local, sizeError);
        if (sizeError || static_cast<long long>(size) < kShortestFile) {
            fs::remove(local, error);
            continue;
        }
        if (address.decoding)
            DecodeAndExport(local.string());
    }
}

bool SchedulerJob::Wait()
{
    const int16_t state = mConnection->WaitForEndOfCommand();
    return mConnection && state == FtpConnection::kEndOfOperation;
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
        const results::TableKind kind = synops > metars ? results::TableKind::Synop : results::TableKind::Metar;
        if (GridExporter::ExportUnattended(kind, path))
            mExported.push_back(path + ".csv");
        EmptyBothTables();
    }
    mHost.ShowStatus(2, "");
}

void SchedulerJob::Upload()
{
    const std::string address = Settings::Text(SettingKey::AddressFtpForCSV);
    if (address.empty())
        return;
    const std::string user = Settings::Text(SettingKey::UserFtpForCSV);
    const std::optional<std::string> password =
        SchedulerPasswords::Instance().Read(SettingKey::PasswFtpForCSV);
    if (!password) {
        mLog->Log(Say("Password di AddressFtpForCSV non leggibile: invio saltato",
                      "Password of AddressFtpForCSV cannot be read: upload skipped"));
        return;
    }
    if (!mConnection)
        return;
    FtpConnection& connection = *mConnection;
    connection.SetConnectionParam(address, user, *password, false);
    connection.ResetSize();
    const std::string directory = connection.GetDirPart(address);
    for (const std::string& entry : mExported) {
        if (!mConnection)
            return;
        if (entry.empty() || !Exists(entry))
            continue;
        const std::string name = fs::path(entry).filename().string();
        mLog->Log(Say("Invio file: ", "Sending file: ") + name + " ...");
        const bool started = connection.PutFile(entry, name, directory) == 0;
        if (!started || !Wait())
            mLog->Log(Say("Errore durante l'invio del file: ", "Error on sending file: ") + name);
    }
}
