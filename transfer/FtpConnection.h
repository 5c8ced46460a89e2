#pragma once
// The transfer connection: one piece of download, listing or upload work on a transfer control,
// with the address helpers its owners use. Commands return at once; ChangeState reports the
// control's states, then EndOfOperation after a complete response, and InitConnection after
// SetConnectionParam; CommandEnded says when a command is over. Owners that work unattended
// call WatchForEndOfCommand, which adds the wait's time-out without waiting. The connection
// shows no message box: on ConnectionError the owner reads ErrorText() and decides.
//
// Closing releases the transfer control only; the object keeps its members, and the next
// SetConnectionParam makes a new control. An owner may close the connection from inside its
// ChangeState handler.

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "transfer/ListingParser.h"

#include "transfer/TransferRequest.h"
#include "transfer/TransferState.h"

class InternetTransfer;
class QTimer;
class LogList;

class FtpConnection : public QObject {
    Q_OBJECT

public:
    // Reads ConnectionTimeout (InternetTransfer::SettingTimeoutMs).
    explicit FtpConnection(QObject* parent = nullptr);
    ~FtpConnection() override;

    // 2 FTP (ftp, ftps), 4 HTTP (http, https), 1 neither.
    int GetConnectionProtocol() const { return mProtocol; }
    void SetConnectionParam(const std::string& urlName, const std::string& username = "",
                            const std::string& password = "", bool enableErrorMsgBox = false);
    void CloseConnection();

    // Each returns 0 when the command was handed over, else an error number (logged).
    // GetFile stores the remote file inputFileName of a folder under the local path
    // outputFileName, and PutFile sends the local file inputFileName to the remote name
    // outputFileName of a folder. The folder is, over FTP, dir after the host (as GetDirPart
    // gives it), and over HTTP the address's own (dir is not used); the name joins it by
    // transferaddress::FileInFolder. Over HTTP, GetFile of a name the last index page of the
    // same address listed (escaped as an address part, transferaddress::PercentEncoded) fetches
    // the address its link leads to, as a browser would (listing::ReadPage).
    int32_t GetFile(const std::string& inputFileName, const std::string& outputFileName = "",
                    const std::string& dir = "");
    // The address GetFile asks for with these arguments, after SetConnectionParam.
    std::string FileAddress(const std::string& inputFileName, const std::string& dir = "") const;
    int32_t GetDir(const std::string& dir = "");
    int32_t PutFile(const std::string& inputFileName, const std::string& outputFileName = "",
                    const std::string& dir = "");

    void ResetSize();
    // Watches the running command without waiting: returns at once, and the command ends by
    // its states or when more than ConnectionTimeout passed without data (it is given up and
    // the connection closed); either way CommandEnded follows. With no command running,
    // CommandEnded comes from the event loop with the last state.
    void WatchForEndOfCommand();
    // The same watch, waiting with events running until the command ended; gives the last
    // state (EndOfOperation: done). A connection freed during the wait gives ConnectionError
    // (the caller must not use it any more).
    TransferState WaitForEndOfCommand();
    // Ends the running command as a ConnectionError whose ErrorText gives `why`; a download
    // leaves no file. False when no transfer was running (one just complete ends as usual).
    bool EndCommand(const std::string& why);

    std::string GetAddressPart(const std::string& url) const;
    std::string GetDirPart(const std::string& url) const;
    // The entries of the last listing (listing::GetFileList); an index page's are its links,
    // read off the UI thread against the address it was finally read from.
    std::vector<std::string> GetFileList() const;
    // Whether the last command was a listing that named no file (folders only, or nothing).
    bool ListedNoFile() const;

    bool Busy() const { return mBusy; }
    TransferState LastState() const { return mLastState; }
    int64_t Size() const { return mSize; }
    const std::string& Listing() const { return mListing; }
    bool EnableErrorMsgBox() const { return mEnableErrorMsgBox; }
    // "Error <code>: <info>" of the last ConnectionError, the code being the transfer's own
    // (InternetTransfer::ErrorCode), or "Error: <info>" without one.
    std::string ErrorText() const { return mErrorText; }
    int64_t ConnectionTimeoutMs() const { return mConnectionTimeout; }

signals:
    void ChangeState(TransferState state);
    void ChangeDownloadSize(int64_t size);
    // The running command is over (NoInfo, ConnectionError, EndOfOperation or the time-out):
    // its last state.
    void CommandEnded(TransferState state);

private:
    void Connection_StateChanged(TransferState state);
    int32_t Start(const std::string& command, const TransferRequest& request);
    InternetTransfer& Control();
    // The folder address of a GetFile or PutFile, and the remote name the command hands the
    // control (over FTP the file's path after the host).
    std::string Folder(const std::string& dir) const;
    std::string RemotePath(const std::string& name, const std::string& dir) const;
    // The command ends when no data came for ConnectionTimeout: true when it did now.
    bool TimedOut();
    void Ended();

    std::unique_ptr<LogList> mLog;
    InternetTransfer* mConnection = nullptr;
    int mProtocol = 1;
    std::string mAddress;  // the control's address as SetConnectionParam set it, kept when closed
    bool mEnableErrorMsgBox = false;
    std::string mCommand;
    bool mBusy = false;
    TransferState mLastState = TransferState::NoInfo;
    int64_t mSize = 0;
    std::string mListing;
    listing::PageLinks mLinks;  // the last index page's entries
    std::unordered_map<std::string, size_t> mLinked;  // an entry by its name escaped
    std::string mListedAddress;  // the address whose page mLinks holds
    int64_t mLastEventTime = 0;
    int64_t mConnectionTimeout = 60000;
    std::string mErrorText;
    QTimer* mWatch = nullptr;
};
