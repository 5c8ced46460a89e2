#pragma once
// The transfer control: FTP, FTPS (explicit TLS), HTTP and HTTPS on libcurl with the
// operations and states of the old Internet transfer control. Execute returns at once; the
// states arrive afterwards on the UI thread, through StateChanged: ResolvingHost to
// ReceivingResponse in order, ResponseReceived (repeated while data moves), then
// ConnectionError or ResponseCompleted. A transfer that succeeds raises no Disconnecting or
// Disconnected.
//
// Operations (TransferRequest): the page at URL, read with GetChunk, with its links read
// (Links) off the UI thread before ResponseCompleted; a download of a remote file into a local
// path; an FTP listing as bare names (CR LF, directories marked "/"); an upload. Over HTTP the
// remote names are taken from URL's document. A download goes into a temporary file beside the
// local path and takes its name only when complete; an HTTP status of 400 or more is an error
// and writes nothing. A transfer that moves no byte for InactivityTimeoutMs, or fewer than
// kLowSpeedBytes a second over that time, ends with ConnectionError, and so do a page or
// listing past kMaxListingBytes or kMaxListingEntries entries (Cut; GetChunk then gives the
// whole lines read within the limit, Links the entries), a download past MaxDownloadBytes and
// a transfer its owner ends with Abort.

#include <QObject>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "transfer/ListingParser.h"
#include "transfer/TransferRequest.h"
#include "transfer/TransferState.h"

class PartialFile;
class QFile;
typedef void CURL;

// Raised by Execute when an operation cannot start.
class TransferError : public std::runtime_error {
public:
    TransferError(int number, const std::string& text) : std::runtime_error(text), Number(number) {}
    int Number;
};

class InternetTransfer : public QObject {
    Q_OBJECT

public:
    explicit InternetTransfer(QObject* parent = nullptr);
    ~InternetTransfer() override;

    // Protocol codes of the old control.
    static constexpr int kDefault = 1;
    static constexpr int kFtp = 2;
    static constexpr int kHttp = 4;

    // The address.
    void SetURL(const std::string& url) { mUrl = url; }
    const std::string& URL() const { return mUrl; }
    // The address an operation on `remote` asks for: FTP, the server's address and the remote
    // path; otherwise URL itself.
    std::string FullAddress(const std::string& remote) const;

    // Whole pages and listings are held in memory: a longer one is refused, and so is one of
    // more entries (links of a page to its folder, names of a listing) than the list shows.
    static constexpr size_t kMaxListingBytes = 16u * 1024u * 1024u;
    static constexpr size_t kMaxListingEntries = 100000;
    // Slower than this (bytes a second) for InactivityTimeoutMs: ConnectionError.
    static constexpr long kLowSpeedBytes = 100;

    // The ConnectionTimeout setting in milliseconds (a minute when it gives nothing usable, a
    // day at most) and the MaxDownloadMB setting in bytes (200 MB when missing; 0 no limit).
    static int64_t SettingTimeoutMs();
    static int64_t SettingMaxDownloadBytes();

    int Protocol = kDefault;
    int RequestTimeout = 30;                 // seconds to connect
    int64_t InactivityTimeoutMs = SettingTimeoutMs();  // no byte moved this long: ConnectionError
    int64_t MaxDownloadBytes = SettingMaxDownloadBytes();  // a longer download: ConnectionError
    std::string UserName;                    // FTP; HTTP takes them from the address
    std::string Password;

    // Starts an operation; throws TransferError when it cannot start (then no state comes).
    void Execute(const TransferRequest& request);
    // Ends a running transfer: no further state arrives and no file is left under the local name.
    void Cancel();
    // Ends a running transfer as a ConnectionError (error 28) with `why` as its ResponseInfo;
    // no file is left under the local name. Nothing when no transfer runs.
    void Abort(const std::string& why);
    bool StillExecuting() const { return mEasy != nullptr || mReading; }

    // Next part of a page or listing, at most `size` bytes; "" when all was read.
    std::string GetChunk(size_t size);
    // The entries of the last page (listing::ReadPage), read against the address it came from.
    const listing::PageLinks& Links() const { return mLinks; }
    // The address the last page was finally read from (after redirects; credentials kept on
    // the same site).
    const std::string& PageAddress() const { return mPageAddress; }
    int64_t BytesMoved() const { return mBytesMoved; }
    // Whether the last page or listing was stopped at its limit.
    bool Cut() const { return mCut; }
    long ResponseCode() const { return mResponseCode; }
    const std::string& ResponseInfo() const { return mResponseInfo; }
    // The transfer's own error number of the last ConnectionError (libcurl's code), 0 when it
    // has none; never a server reply code.
    int ErrorCode() const { return mErrorCode; }
    // "Error <code>: <info>", or "Error: <info>" without a code.
    std::string ErrorText() const;
    // An ErrorText as a message box shows it: its first word in the interface language
    // ("Errore 22: ..." in Italian); the log keeps ErrorText.
    static std::string ErrorMessage(const std::string& errorText);

    static const char* StateText(TransferState state);
    // The same in the language of the user, for windows.
    static std::string StateCaption(TransferState state);

signals:
    void StateChanged(TransferState state);

private:
    enum class Kind { Page, Download, Listing, Upload };

    static size_t Receive(char* data, size_t size, size_t count, void* self);
    static size_t Reply(char* data, size_t size, size_t count, void* self);
    static size_t Send(char* data, size_t size, size_t count, void* self);
    static int Progress(void* self, int64_t, int64_t, int64_t, int64_t);
    void Moved(size_t bytes);
    void Post(TransferState state);
    void Reach(TransferState state);
    void Finished(int code);
    void Tick();
    void Fail(const std::string& info, int code);
    bool OverLimit(const char* data, size_t bytes);
    bool KeepListing(const char* data, size_t bytes);
    void CutListing(bool tooLong);
    void ReadLinks();
    void LinksRead(unsigned generation);
    void Release();
    struct PageJob;

    std::string mUrl;
    Kind mKind = Kind::Page;
    CURL* mEasy = nullptr;
    std::unique_ptr<PartialFile> mTarget;  // downloads
    std::unique_ptr<QFile> mSource;      // uploads
    std::string mBuffer;                 // pages and listings
    size_t mReadPos = 0;
    int64_t mBytesMoved = 0;
    int64_t mLastActivityMs = 0;
    TransferState mReached = TransferState::NoInfo;  // highest state posted so far
    bool mReceivingPosted = false;       // a ResponseReceived waits to be delivered
    bool mResumePosted = false;          // paused for the UI thread; goes on next turn
    bool mSliced = false;                // may pause when its turn is used up
    unsigned mGeneration = 0;            // states of a cancelled run are dropped
    long mResponseCode = 0;
    long mRefusal = 0;                   // last server reply of 400 or more
    int mErrorCode = 0;
    size_t mEntries = 0;                 // entries of a listing so far
    size_t mLineStart = 0;               // where the listing's unfinished line begins
    bool mReading = false;               // a page's links are being read
    std::shared_ptr<PageJob> mJob;       // the reading
    listing::PageLinks mLinks;
    std::string mPageAddress;
    bool mCut = false;                   // the page or listing stopped at its limit
    std::string mLimitInfo;              // why Receive refused more data
    std::string mResponseInfo;
    std::string mError;                  // libcurl's error text
    char mErrorBuffer[256] = {};
};
