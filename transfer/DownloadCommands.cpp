/*
 * Turns the menu clicks into cycle downloads over one FtpConnection owned here, and turns that
 * connection's states into status-bar, menu and decoding updates on the DownloadHost.
 * CycleDownload reads the stored CyclesUrl, puts a fresh connection in place by NewConnection,
 * marks the host busy with the tag "CLOSECONN", removes the old local file and hands GetFile to
 * the connection; from then on mFtpConn_ChangeState acts on each state. EndSteps is the common
 * ending: it clears the running flag and closes the connection only under the "CLOSECONN" tag.
 * Stop and a refused start undo the same host state directly.
 */
#include "transfer/DownloadCommands.h"

#include <filesystem>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "transfer/DownloadHost.h"
#include "transfer/FtpConnection.h"
#include "transfer/InternetTransfer.h"
#include "transfer/TransferAddress.h"

namespace {

// Pads to two characters: 7 gives "07", 12 stays "12"; a value that already has two or more
// characters, such as -1, is left as it is.
std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    return text;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with)
{
    // The search goes on after the inserted text, so text inside `with` is never replaced again:
    // "a/XX/XX.txt" with XX made "06" gives "a/06/06.txt".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

DownloadCommands::DownloadCommands(DownloadHost& host, QObject* parent)
    : QObject(parent), mHost(host), mLog(std::make_unique<LogList>())
{
}

DownloadCommands::~DownloadCommands() = default;

// MetarFileName(6) gives "06Z.txt" and TafFileName(18) gives "18Z_TAF.txt".
std::string DownloadCommands::MetarFileName(int hour) { return TwoDigits(hour) + "Z.txt"; }
std::string DownloadCommands::TafFileName(int hour) { return TwoDigits(hour) + "Z_TAF.txt"; }

FtpConnection& DownloadCommands::NewConnection()
{
    if (mFtpConn) {
        // The old one may be inside its own state handler: free it after this turn.
        mFtpConn->CloseConnection();
        // Late states of the old connection no longer reach mFtpConn_ChangeState, which reads
        // mFtpConn and would otherwise act on the new one.
        mFtpConn->disconnect(this);
        // release() hands the object to Qt's deferred delete, so the unique_ptr does not destroy
        // it while its handler may still be running.
        mFtpConn.release()->deleteLater();
    }
    mFtpConn = std::make_unique<FtpConnection>();
    connect(mFtpConn.get(), &FtpConnection::ChangeState, this,
            [this](TransferState state) { mFtpConn_ChangeState(state); });
    return *mFtpConn;
}

void DownloadCommands::mnuMetar_Click(int index)
{
    // An index outside the 24 hours is ignored, and nothing on the host changes.
    if (index < 0 || index > 23)
        return;
    CycleDownload(TwoDigits(index), SettingKey::MetarCyclesXX, MetarFileName(index));
}

void DownloadCommands::mnuTaf_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    // Index 0 to 3 maps to the hours 0, 6, 12 and 18: index 2 gives the hour "12" and the file
    // "12Z_TAF.txt".
    CycleDownload(TwoDigits(index * 6), SettingKey::TAFCyclesXX, TafFileName(index * 6));
}

void DownloadCommands::CycleDownload(const std::string& hour, SettingKey pathKey,
                                     const std::string& localName)
{
    // A refused address is said once and tried nowhere: the older download stays.
    const std::optional<transferaddress::UsableAddress> address =
        transferaddress::ReadStoredAddress(Settings::Text(SettingKey::CyclesUrl))
            .Usable([this](const std::string& refusal) { mLog->Log(refusal); });
    // Without a usable address, nothing has been set on the host yet, so the menus and status bar
    // stay as they were.
    if (!address)
        return;
    FtpConnection& connection = NewConnection();
    mHost.SetDecodeAfterDownload(true);
    mHost.SetDownloadRunning(true);
    const std::string server = mHost.RevealAddress(*address);
    // Each "XX" of the stored path becomes the hour; a path such as "cycles/XX.TXT" with hour "06"
    // becomes "cycles/06.TXT".
    const std::string remotePath = ReplaceAll(Settings::Text(pathKey), "XX", hour);
    const std::string target = paths::MeteoFilesFolder() + localName;
    mHost.SetFileName(target);
    connection.SetConnectionParam(server, "", "", true);
    connection.ResetSize();
    // This tag tells EndSteps to close the connection when the download ends.
    mHost.SetTag("CLOSECONN");
    std::error_code error;
    // Both calls report into `error`, which is not checked, so a folder that cannot be made or a
    // file that cannot be removed does not stop the download.
    std::filesystem::create_directories(paths::MeteoFilesFolder(), error);
    // Removing the old file first means the existence check at EndOfOperation finds only a file
    // that this download wrote.
    std::filesystem::remove(target, error);
    // The remote path lies in the folder of CyclesUrl, over FTP (its folder after the host)
    // as over HTTP (the address's own).
    const std::string folder = connection.GetDirPart(server);
    mLog->Log("Download: " + transferaddress::Redacted(connection.FileAddress(remotePath, folder)));
    // 0 only means the command was handed over; the outcome arrives later through
    // mFtpConn_ChangeState.
    if (connection.GetFile(remotePath, target, folder) == 0) {
        mLog->Log(Say("Downloading iniziato con successo", "Downloading started succesfully"));
        mLog->Log(Say("Attendere ...", "Waiting ..."));
        return;
    }
    // Nothing will arrive: the menus come back at once.
    mLog->Log(Say("Errore nel Downloading", "Downloading Error"));
    // Undoes the host state set above, because no state will come to end this download.
    mHost.SetTag("");
    ReleaseConnection();
    mHost.SetDownloadRunning(false);
    mHost.RefreshStatusBar();
}

void DownloadCommands::ReleaseConnection()
{
    // Only the transfer control is released; the FtpConnection object stays, so Connection() still
    // returns it.
    if (mFtpConn)
        mFtpConn->CloseConnection();
}

void DownloadCommands::mnuStopDownload_Click()
{
    // Runs whether or not a download is going on, and always gives the menus back.
    ReleaseConnection();
    mHost.SetTag("");
    mHost.HideFileProgress();
    mHost.RefreshStatusBar();
    mHost.SetDownloadRunning(false);
    mLog->Log(Say("Downloading interrotto dall'utente", "Downloading interrurpted by user"));
}

void DownloadCommands::OpenListingBrowser(SettingKey address)
{
    Settings::Store(SettingKey::UrlType, SettingName(address));
    mHost.ShowListingBrowser();
}

void DownloadCommands::EndSteps()
{
    mHost.SetDownloadRunning(false);
    // With any other tag, the connection stays open after the command.
    if (mHost.Tag() == "CLOSECONN") {
        ReleaseConnection();
        mHost.SetTag("");
    }
    mHost.RefreshStatusBar();
}

void DownloadCommands::mFtpConn_ChangeState(TransferState state)
{
    // The message box appears only for a connection set up with enableErrorMsgBox true, as
    // CycleDownload does, and its text has any credentials redacted.
    if (state == TransferState::ConnectionError && mFtpConn && mFtpConn->EnableErrorMsgBox())
        hooks::Messages().Show(
            InternetTransfer::ErrorMessage(transferaddress::Redacted(mFtpConn->ErrorText())),
            MsgBoxStyle::Exclamation);
    mHost.ShowTransferState(InternetTransfer::StateText(state));
    switch (state) {
    // NoInfo and Disconnected end quietly; ConnectionError ends the same way but also logs the
    // failure.
    case TransferState::NoInfo:
    case TransferState::Disconnected:
        EndSteps();
        break;
    case TransferState::ConnectionError:
        EndSteps();
        mLog->Log(Say("Errore nel Downloading", "Downloading Error"));
        break;
    case TransferState::EndOfOperation: {
        // A scheduler job's listing that found nothing to fetch.
        if (mFtpConn && mFtpConn->ListedNoFile())
            mLog->Log(Say("Nessun file in questo elenco", "No files in this listing"));
        else
            mLog->Log(Say("Downloading completato con successo", "Downloading executed succesfully"));
        EndSteps();
        // The decoding needs the target file to exist: a completed transfer that wrote nothing is
        // logged as a missing file.
        if (mHost.DecodeAfterDownload()) {
            std::error_code error;
            if (std::filesystem::is_regular_file(mHost.FileName(), error))
                mHost.DecodeFile();
            else
                mLog->Log(Say("File non trovato: ", "File not found: ") + mHost.FileName());
        }
        mHost.CheckForEnablingMenu();
        mHost.RefreshStatusBar();
        break;
    }
    // Intermediate states only update status-bar panel 2.
    default:
        break;
    }
}
