/*
 * Wraps one InternetTransfer control, which Control() creates on first use and again after each
 * CloseConnection, and turns its states into this object's ChangeState, ChangeDownloadSize and
 * CommandEnded signals. Each command goes through Start, which sets mBusy and mCommand.
 * Connection_StateChanged clears mBusy and calls Ended on NoInfo or ConnectionError, or after it
 * drains a completed response. mLastEventTime, renewed on each ResponseReceived, feeds the poll
 * timer mWatch, which gives a command up once the time without data exceeds ConnectionTimeout plus
 * one second. The links of an HTTP listing are indexed in mLinked, so that a later GetFile on the
 * same address follows the listed link.
 */
#include "transfer/FtpConnection.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "core/DatePattern.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "transfer/InternetTransfer.h"
#include "transfer/ListingParser.h"
#include "transfer/TransferAddress.h"

namespace {

// Extra time past ConnectionTimeout before TimedOut acts, which leaves room for the control's own
// inactivity time-out to end the command first.
constexpr int64_t kWaitGraceMs = 1000;
// With a 60000 ms time-out, the give-up comes between 61000 and 61200 ms after the last data.
constexpr int kWatchPollMs = 200;

int64_t NowMs()
{
    // A steady clock, so the time-out differences are not moved by changes to the wall clock.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

FtpConnection::FtpConnection(QObject* parent)
    : QObject(parent), mLog(std::make_unique<LogList>()),
      mConnectionTimeout(InternetTransfer::SettingTimeoutMs())
{
}

// Any running transfer is cancelled before the control, a Qt child of this object, goes.
FtpConnection::~FtpConnection() { CloseConnection(); }

InternetTransfer& FtpConnection::Control()
{
    // Made on first use; after CloseConnection, the next call makes a fresh control with the same
    // time-out and state routing.
    if (!mConnection) {
        mConnection = new InternetTransfer(this);
        mConnection->InactivityTimeoutMs = mConnectionTimeout;
        connect(mConnection, &InternetTransfer::StateChanged, this,
                [this](TransferState state) { Connection_StateChanged(state); });
    }
    return *mConnection;
}

void FtpConnection::SetConnectionParam(const std::string& urlName, const std::string& username,
                                       const std::string& password, bool enableErrorMsgBox)
{
    std::string address;
    // For an FTP scheme the control gets only the address part, with no date expansion; any other
    // address is kept whole after datepattern::ExpandNow.
    if (transferaddress::IsFtpScheme(urlName)) {
        mProtocol = InternetTransfer::kFtp;
        address = transferaddress::GetAddressPart(urlName);
    } else {
        mProtocol = transferaddress::IsHttpScheme(urlName) ? InternetTransfer::kHttp
                                                          : InternetTransfer::kDefault;
        address = datepattern::ExpandNow(urlName);
    }
    mAddress = address;
    mEnableErrorMsgBox = enableErrorMsgBox;
    InternetTransfer& control = Control();
    control.SetURL(address);
    control.Protocol = mProtocol;
    control.RequestTimeout = 30;
    // The credentials are set only for FTP; over HTTP or any other protocol they are not passed
    // on.
    if (mProtocol == InternetTransfer::kFtp) {
        control.UserName = username;
        control.Password = password;
    }
    // Emitted at once, before any command, so owners see the connection set up.
    emit ChangeState(TransferState::InitConnection);
}

void FtpConnection::CloseConnection()
{
    if (!mConnection)
        return;
    // The control may be the sender of the state being handled: stop it now, free it later.
    mConnection->Cancel();
    mConnection->disconnect(this);
    mConnection->deleteLater();
    // Clearing the pointer makes the next Control() build a new control; mAddress and mProtocol
    // are kept.
    mConnection = nullptr;
}

int32_t FtpConnection::Start(const std::string& command, const TransferRequest& request)
{
    mCommand = command;
    mBusy = true;
    try {
        // A TransferError thrown here means the command never started: no state will follow, so
        // mBusy is reset and the error's number returned.
        Control().Execute(request);
    } catch (const TransferError& error) {
        mLog->Log(error.what());
        mBusy = false;
        return error.Number;
    }
    return 0;
}

int32_t FtpConnection::GetFile(const std::string& inputFileName, const std::string& outputFileName,
                               const std::string& dir)
{
    mSize = 0;
    emit ChangeDownloadSize(0);
    const bool ftp = mProtocol == InternetTransfer::kFtp;
    // Over HTTP the control's URL becomes the file's own address, while mAddress keeps the folder
    // for later names.
    if (!ftp)
        Control().SetURL(FileAddress(inputFileName, dir));
    return Start(ftp ? "GET_FTP" : "GET_HTTP",
                 TransferRequest::Download(RemotePath(inputFileName, dir), outputFileName));
}

std::string FtpConnection::Folder(const std::string& dir) const
{
    // Over FTP the control's address is the host alone and dir the folder after it; over HTTP
    // the folder is the address's own and dir is not used.
    return mProtocol == InternetTransfer::kFtp ? mAddress + "/" + dir : mAddress;
}

std::string FtpConnection::RemotePath(const std::string& name, const std::string& dir) const
{
    return mProtocol == InternetTransfer::kFtp ? transferaddress::FilePathInFolder(Folder(dir), name) : name;
}

std::string FtpConnection::FileAddress(const std::string& inputFileName, const std::string& dir) const
{
    // Before SetConnectionParam there is no address, so the result is empty.
    if (mAddress.empty())
        return "";
    // A name the page at this very address listed: where its link leads.
    if (mProtocol != InternetTransfer::kFtp && mAddress == mListedAddress) {
        if (const auto linked = mLinked.find(inputFileName); linked != mLinked.end())
            return mLinks.Address(mLinks.entries[linked->second]);
    }
    return transferaddress::FileInFolder(Folder(dir), inputFileName);
}

int32_t FtpConnection::GetDir(const std::string& dir)
{
    mSize = 0;
    // Earlier listing results are cleared first, so a failed listing leaves nothing stale for
    // GetFileList or ListedNoFile.
    mListing.clear();
    mLinks = {};
    mLinked.clear();
    emit ChangeDownloadSize(0);
    if (mProtocol == InternetTransfer::kFtp)
        return Start("DIR_FTP", TransferRequest::Listing(dir));
    // Recorded when the listing starts, so FileAddress follows links only for pages read from this
    // address.
    mListedAddress = mAddress;
    return Start("DIR_HTTP", TransferRequest::Page());
}

int32_t FtpConnection::PutFile(const std::string& inputFileName, const std::string& outputFileName,
                               const std::string& dir)
{
    mSize = 0;
    emit ChangeDownloadSize(0);
    const bool ftp = mProtocol == InternetTransfer::kFtp;
    // An HTTP upload points the control at the target file's address in the folder.
    if (!ftp)
        Control().SetURL(transferaddress::FileInFolder(Folder(dir), outputFileName));
    return Start(ftp ? "PUT_FTP" : "PUT_HTTP",
                 TransferRequest::Upload(inputFileName, RemotePath(outputFileName, dir)));
}

void FtpConnection::ResetSize() { mSize = 0; }

void FtpConnection::Connection_StateChanged(TransferState state)
{
    // Intermediate states and errors are passed on as they come; only ResponseReceived renews the
    // inactivity clock and the size.
    if (IsIntermediate(state) || state == TransferState::ConnectionError) {
        if (state == TransferState::ResponseReceived) {
            mLastEventTime = NowMs();
            if (mConnection)
                mSize = mConnection->BytesMoved();
            emit ChangeDownloadSize(mSize);
        }
        if (state == TransferState::ConnectionError && mConnection)
            mErrorText = mConnection->ErrorText();
        if (state == TransferState::ConnectionError)
            mLog->Log(InternetTransfer::ErrorMessage(transferaddress::Redacted(mErrorText)));
        emit ChangeState(state);
        mLastState = state;
        // Only NoInfo or ConnectionError ends a running command here; other intermediate states
        // leave it running.
        if ((state == TransferState::NoInfo || state == TransferState::ConnectionError) && mBusy) {
            mBusy = false;
            Ended();
        }
        return;
    }
    // Any other state is dropped without a signal.
    if (state != TransferState::ResponseCompleted)
        return;
    emit ChangeState(state);
    mLastState = state;
    std::string collected;
    if (mConnection) {
        mSize = mConnection->BytesMoved();
        // Drains the response in chunks of 65536 bytes until an empty chunk comes back.
        for (std::string chunk = mConnection->GetChunk(1 << 16); !chunk.empty();
             chunk = mConnection->GetChunk(1 << 16))
            collected += chunk;
    }
    emit ChangeDownloadSize(mSize);
    // The body is kept only for listings; for other commands the drained data is dropped.
    if (mCommand == "DIR_FTP" || mCommand == "DIR_HTTP")
        mListing = std::move(collected);
    if (mCommand == "DIR_HTTP" && mConnection) {
        mLinks = mConnection->Links();
        for (size_t i = 0; i < mLinks.entries.size(); ++i)
            mLinked.emplace(transferaddress::PercentEncoded(mLinks.entries[i].name), i);
    }
    // EndOfOperation always follows ResponseCompleted, so handlers see the two states in that
    // order.
    emit ChangeState(TransferState::EndOfOperation);
    mLastState = TransferState::EndOfOperation;
    // mBusy guards Ended, so CommandEnded fires at most once for each command.
    if (mBusy) {
        mBusy = false;
        Ended();
    }
}

void FtpConnection::Ended()
{
    if (mWatch)
        mWatch->stop();
    // The state carried is the last one seen; a time-out adds no state of its own.
    emit CommandEnded(mLastState);
}

bool FtpConnection::TimedOut()
{
    // The control's own time-out (state 11) normally ends the command first.
    if (!mBusy || NowMs() - mLastEventTime <= mConnectionTimeout + kWaitGraceMs)
        return false;
    mBusy = false;
    mLog->Log("Timed out: no data for " + std::to_string(mConnectionTimeout / 1000) + " s");
    // The control is closed before CommandEnded, so owners that react to it find no transfer still
    // running.
    CloseConnection();
    Ended();
    return true;
}

TransferState FtpConnection::WaitForEndOfCommand()
{
    // With no command running, the last state comes back at once, without an event loop.
    if (!mBusy)
        return mLastState;
    // The events run here may free this connection (its owner puts a new one in its place):
    // the wait then ends as a failed command without touching it again.
    const QPointer<FtpConnection> alive(this);
    QEventLoop loop;
    connect(this, &FtpConnection::CommandEnded, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The watch starts before the loop, so the time-out also ends this wait.
    WatchForEndOfCommand();
    loop.exec();
    if (!alive)
        return TransferState::ConnectionError;
    return mLastState;
}

bool FtpConnection::EndCommand(const std::string& why)
{
    // Returns false when nothing is running or the control has already finished, and then leaves
    // the command alone.
    if (!mBusy || !mConnection || !mConnection->StillExecuting())
        return false;
    mConnection->Abort(why);
    return true;
}

void FtpConnection::WatchForEndOfCommand()
{
    if (!mBusy) {
        // The signal is queued, so a caller that connects to CommandEnded after this call still
        // receives it.
        QMetaObject::invokeMethod(this, [this] { emit CommandEnded(mLastState); }, Qt::QueuedConnection);
        return;
    }
    // The watch counts from now, so the time already spent before the call does not count as
    // silence.
    mLastEventTime = NowMs();
    // The timer is created once and reused by later watches.
    if (!mWatch) {
        mWatch = new QTimer(this);
        mWatch->setInterval(kWatchPollMs);
        connect(mWatch, &QTimer::timeout, this, [this] {
            if (!mBusy)
                mWatch->stop();
            else
                TimedOut();
        });
    }
    mWatch->start();
}

std::string FtpConnection::GetAddressPart(const std::string& url) const
{
    return transferaddress::GetAddressPart(url);
}

std::string FtpConnection::GetDirPart(const std::string& url) const
{
    return transferaddress::GetDirPart(url, mProtocol == InternetTransfer::kFtp);
}

std::vector<std::string> FtpConnection::GetFileList() const
{
    // An FTP listing is parsed from the text that was received; an HTTP listing gives the names of
    // its links.
    if (mProtocol == InternetTransfer::kFtp)
        return listing::GetFileList(mListing, true, {});
    std::vector<std::string> names;
    for (const listing::IndexEntry& entry : mLinks.entries)
        names.push_back(entry.name);
    // An HTTP listing with no links gives a single empty name rather than an empty list.
    if (names.empty())
        names.emplace_back();
    return names;
}

bool FtpConnection::ListedNoFile() const
{
    if (mCommand != "DIR_FTP" && mCommand != "DIR_HTTP")
        return false;
    const std::vector<std::string> names = GetFileList();
    // True when no name passes IsFileEntry, which includes a list holding only the empty name.
    return std::none_of(names.begin(), names.end(), [](const std::string& name) { return listing::IsFileEntry(name); });
}
