/*
 * Runs one libcurl transfer at a time for each InternetTransfer through the shared CurlDriver.
 * Execute resets the run's state, opens the local file for a download or upload, sets up the easy
 * handle and hands it to the driver, whose finished and tick callbacks come back as Finished and
 * Tick. Receive sends data to a PartialFile, or into mBuffer within the listing limits; Reply
 * keeps the last refusal code and Progress notes the connection. Every state goes through Post as
 * a queued call tagged with mGeneration, so Cancel or a new Execute drops what an older run left
 * queued. A good or cut page has its links read on a pool thread (ReadLinks, LinksRead) before its
 * last state; other runs end in Finished, Fail or Cancel.
 */
#include "transfer/InternetTransfer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <iterator>
#include <string_view>

#include "core/Language.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "transfer/CurlDriver.h"
#include "transfer/ListingParser.h"
#include "transfer/PartialFile.h"
#include "transfer/TransferAddress.h"

namespace {

// Steady clock, so a change of the wall clock can neither trigger nor hide an inactivity time-out
// in Tick.
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The cast to unsigned char keeps std::tolower defined for bytes above 127; it is used to compare
// schemes and sites case-insensitively.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The MB figure is truncated: a limit of 1572864 bytes (1.5 MB) reads as "1 MB".
std::string TooLarge(int64_t maxBytes)
{
    return "File larger than MaxDownloadMB (" + std::to_string(maxBytes / (1024 * 1024)) +
           " MB): transfer stopped";
}

// `address` with the credentials of `asked` when it is on the same site: the address a page
// was finally read from keeps the user and password it was asked with.
std::string WithCredentialsOf(const std::string& address, const std::string& asked)
{
    // The address is returned unchanged when `asked` carries no credentials, when `address`
    // already has its own, or when the two GetAddressPart values differ ignoring case.
    const transferaddress::Credentials credentials = transferaddress::SplitCredentials(asked);
    if (!credentials.present || transferaddress::SplitCredentials(address).present ||
        Lower(transferaddress::GetAddressPart(address)) != Lower(transferaddress::GetAddressPart(credentials.address)))
        return address;
    const size_t mark = address.find("://");
    if (mark == std::string::npos)
        return address;
    // The ':' separator and the password are added only when a password was given, so a user alone
    // gives "user@".
    std::string userInfo = transferaddress::PercentEncoded(credentials.user);
    if (!credentials.password.empty())
        userInfo.append(1, ':').append(transferaddress::PercentEncoded(credentials.password));
    return address.substr(0, mark + 3) + userInfo + "@" + address.substr(mark + 3);
}

}  // namespace

// What a page's reading works on, shared with the thread that reads it.
struct InternetTransfer::PageJob {
    // The page body, moved out of mBuffer for the worker and moved back by LinksRead.
    std::string page;
    listing::PageSource source;
    // Atomic because the UI thread sets it while the worker reads it; once set, the worker's
    // result is never delivered.
    std::atomic<bool> stop{false};
    // Filled on the worker thread; read only after the queued LinksRead call.
    listing::PageLinks links;
};

InternetTransfer::InternetTransfer(QObject* parent) : QObject(parent) {}

// Only the setting's leading number counts: "90" gives 90000 ms, "0.5" or text without a number
// falls back to 60000, and "100000" is held at 86400 s.
int64_t InternetTransfer::SettingTimeoutMs()
{
    const double seconds = runtime::LeadingNumber(Settings::Text(SettingKey::ConnectionTimeout, "60"));
    if (seconds < 1)
        return 60000;
    return static_cast<int64_t>(std::min(seconds, 86400.0) * 1000);
}

// "200" gives 209715200 bytes; zero or a negative number gives 0, which disables the limit in
// OverLimit and in Execute.
int64_t InternetTransfer::SettingMaxDownloadBytes()
{
    const double megabytes = runtime::LeadingNumber(Settings::Text(SettingKey::MaxDownloadMB, "200"));
    if (megabytes <= 0)
        return 0;
    // Beyond a terabyte is no limit that matters.
    return static_cast<int64_t>(std::min(megabytes, 1024.0 * 1024.0) * 1024.0 * 1024.0);
}

std::string InternetTransfer::ErrorText() const
{
    if (mErrorCode == 0)
        return "Error: " + mResponseInfo;
    return "Error " + std::to_string(mErrorCode) + ": " + mResponseInfo;
}

// Only a text that begins with "Error" is changed: "Error 22: The requested URL returned error:
// 404" becomes, in Italian, "Errore 22: il server ha risposto con l'errore: 404".
std::string InternetTransfer::ErrorMessage(const std::string& errorText)
{
    constexpr std::string_view kWord = "Error";
    if (!errorText.starts_with(kWord))
        return errorText;
    std::string text = Say("Errore", "Error") + errorText.substr(kWord.size());
    // libcurl's words for an HTTP error answer, e.g. "The requested URL returned error: 404".
    constexpr std::string_view kHttpError = "The requested URL returned error:";
    if (const size_t at = text.find(kHttpError); at != std::string::npos)
        text.replace(at, kHttpError.size(), Say("il server ha risposto con l'errore:", kHttpError.data()));
    return text;
}

// Cancel bumps the generation and takes the handle out of the driver, so no callback or queued
// state reaches this object once it is gone.
InternetTransfer::~InternetTransfer() { Cancel(); }

const char* InternetTransfer::StateText(TransferState state)
{
    // The order must follow TransferState's values, since the enum value is the index; a value
    // past the table gives "".
    static const char* const texts[] = {"No Info",           "Resolving Host ...", "Host Resolved",
                                        "Connecting ...",    "Connected",          "Requesting ...",
                                        "Request Sent",      "Receiving Response ...",
                                        "Response Received", "Disconnecting ...",  "Disconnected",
                                        "Connection Error",  "Response Completed", "End Of Operation",
                                        "Init Connection"};
    const auto index = static_cast<size_t>(state);
    return index < std::size(texts) ? texts[index] : "";
}

std::string InternetTransfer::StateCaption(TransferState state)
{
    // Same order as StateText's table; out of range gives an empty string.
    static const char* const italian[] = {"Nessuna informazione", "Risoluzione host ...", "Host risolto",
                                          "Connessione ...",      "Connesso",             "Richiesta ...",
                                          "Richiesta inviata",    "Ricezione risposta ...",
                                          "Risposta ricevuta",    "Disconnessione ...",   "Disconnesso",
                                          "Errore di connessione", "Risposta completata", "Fine operazione",
                                          "Inizio connessione"};
    const auto index = static_cast<size_t>(state);
    if (index >= std::size(italian))
        return {};
    return Say(italian[index], StateText(state));
}

// Leading slashes and backslashes of `remote` are skipped so exactly one '/' joins it:
// "\\pub/a.txt" becomes base + "/pub/a.txt".
std::string InternetTransfer::FullAddress(const std::string& remote) const
{
    if (Protocol != kFtp)
        return mUrl;
    std::string base = transferaddress::GetAddressPart(mUrl);
    size_t skip = 0;
    while (skip < remote.size() && (remote[skip] == '/' || remote[skip] == '\\'))
        ++skip;
    return base + "/" + remote.substr(skip);
}

void InternetTransfer::Execute(const TransferRequest& request)
{
    // A non-null mEasy means a run is still under way; a page whose links are still being read
    // does not block, since its job is stopped below.
    if (mEasy)
        throw TransferError(35764, "Still executing last request");
    std::string address;
    const std::string& local = request.local;
    switch (request.verb) {
    case TransferRequest::Verb::Get:
        // Get without a remote name reads the page at URL; with one it downloads to `local`, which
        // must be named.
        if (request.remote.empty()) {
            mKind = Kind::Page;
            address = mUrl;
            break;
        }
        mKind = Kind::Download;
        address = FullAddress(request.remote);
        if (local.empty())
            throw TransferError(35754, "No local file name");
        break;
    case TransferRequest::Verb::Dir:
        // Dir is an FTP listing only when Protocol is FTP; otherwise it reads a page. The trailing
        // '/' makes libcurl treat the FTP path as a folder.
        mKind = Protocol == kFtp ? Kind::Listing : Kind::Page;
        address = FullAddress(request.remote);
        if (Protocol == kFtp && !address.ends_with("/"))
            address += "/";
        break;
    case TransferRequest::Verb::Put:
        mKind = Kind::Upload;
        address = FullAddress(request.remote);
        break;
    }

    // Credentials are taken out of the address here and passed through CURLOPT_USERNAME and
    // CURLOPT_PASSWORD below instead.
    const transferaddress::Credentials credentials = transferaddress::SplitCredentials(address);
    address = credentials.address;
    const std::string scheme = transferaddress::Scheme(address);
    // An empty scheme means the address could not be used; the message shows it through Redacted.
    if (scheme.empty())
        throw TransferError(35750, "Unsupported address: " + transferaddress::Redacted(address));
    bool explicitTls = false;
    if (scheme == "ftps") {
        // ftps:// addresses mean FTP with explicit TLS (AUTH TLS on the usual port).
        address = "ftp" + address.substr(4);
        explicitTls = true;
    }

    // Stops a page reading left from the previous run; its result would also fail LinksRead's mJob
    // check.
    if (mJob)
        mJob->stop = true;
    mJob.reset();
    mReading = false;
    mLinks = {};
    mPageAddress.clear();
    mBuffer.clear();
    mReadPos = 0;
    mBytesMoved = 0;
    mReached = TransferState::NoInfo;
    mReceivingPosted = false;
    mResponseCode = 0;
    mRefusal = 0;
    mErrorCode = 0;
    mEntries = 0;
    mLineStart = 0;
    mCut = false;
    mLimitInfo.clear();
    mResponseInfo.clear();
    mError.clear();
    // Emptied so Finished can tell whether libcurl wrote a message for this run.
    mErrorBuffer[0] = '\0';

    // Files are opened before a handle exists, so a failure here throws with nothing to clean but
    // the file object, and no state is posted.
    if (mKind == Kind::Download) {
        mTarget = std::make_unique<PartialFile>();
        if (!mTarget->Open(local)) {
            const std::string why = mTarget->Error();
            mTarget.reset();
            throw TransferError(35755, "Cannot write " + local + ": " + why);
        }
    } else if (mKind == Kind::Upload) {
        mSource = std::make_unique<QFile>(QString::fromStdString(local));
        if (!mSource->open(QIODevice::ReadOnly)) {
            mSource.reset();
            throw TransferError(35756, "Cannot read " + local);
        }
    }

    CURL* easy = curl_easy_init();
    if (!easy) {
        // Release drops the PartialFile or QFile opened above.
        Release();
        throw TransferError(35757, "Transfer not available");
    }
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    // Only these four schemes are accepted, and a redirect may only lead to http or https, never
    // to ftp.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Every operation on its own connection, as the old control did: libcurl's re-use of an FTP
    // control connection can leave the data connection waiting out the connect time-out.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // An HTTP status of 400 or more fails the transfer instead of delivering the error page;
    // Finished also checks the status.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // A RequestTimeout of zero or less falls back to 30 seconds.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(RequestTimeout > 0 ? RequestTimeout : 30));
    // A server that trickles (a byte now and then) keeps the inactivity check quiet: a
    // transfer slower than the floor for the whole time-out ends too, and so does an FTP
    // reply that does not come within it.
    const long timeoutSeconds = static_cast<long>(std::max<int64_t>(1, InactivityTimeoutMs / 1000));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeoutSeconds);
    // A download that announces its size is refused before its first byte.
    if (mKind == Kind::Download && MaxDownloadBytes > 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxDownloadBytes));
    // HTTP transfers pause when their turn is used up; libcurl's FTP does not come back from a
    // pause reliably, so FTP reads in small buffers instead.
    mSliced = !Lower(address).starts_with("ftp");
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, mSliced ? 128L * 1024L : 16L * 1024L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, mErrorBuffer);
    // Receive, Reply, Send and Progress are static, so each gets this object back through its data
    // pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &InternetTransfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &InternetTransfer::Reply);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &InternetTransfer::Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (explicitTls)
        curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // FTP uses the UserName and Password properties and falls back to the address's credentials
    // when UserName is empty; HTTP uses only the address's.
    std::string user = Protocol == kFtp ? UserName : credentials.user;
    std::string password = Protocol == kFtp ? Password : credentials.password;
    if (Protocol == kFtp && user.empty() && credentials.present) {
        user = credentials.user;
        password = credentials.password;
    }
    if (!user.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
    }
    if (mKind == Kind::Upload) {
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &InternetTransfer::Send);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        // The file's size is given in advance so the server knows the upload's length.
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mSource->size()));
    }
    // LIST asks for the full listing; it is set only when the address itself is FTP, whatever
    // Protocol says.
    if (mKind == Kind::Listing && Lower(address).starts_with("ftp"))
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "LIST");

    mEasy = easy;
    mLastActivityMs = NowMs();
    // The new generation makes the finished callbacks and queued states of earlier runs do
    // nothing.
    ++mGeneration;
    CurlDriver::Client client;
    const unsigned generation = mGeneration;
    client.finished = [this, generation](int code) {
        if (generation == mGeneration)
            Finished(code);
    };
    client.tick = [this] { Tick(); };
    // The handle is released again when the driver refuses it, so the next Execute is not blocked.
    if (!CurlDriver::Instance().Add(easy, std::move(client))) {
        Release();
        throw TransferError(35758, "Transfer not started");
    }
    // The first state is posted only once the transfer is certain to run; every throw above leaves
    // no state.
    Reach(TransferState::ResolvingHost);
}

void InternetTransfer::Cancel()
{
    // The generation is bumped before Release, so states already queued by this run and its
    // finished callback are ignored.
    ++mGeneration;
    Release();
}

void InternetTransfer::Abort(const std::string& why)
{
    // Also ends a page whose links are still being read; it ends as error 28 and its temporary
    // file goes with Release.
    if (mEasy || mReading)
        Fail(why, CURLE_OPERATION_TIMEDOUT);
}

void InternetTransfer::Release()
{
    // The worker sees the stop flag and delivers nothing.
    if (mJob)
        mJob->stop = true;
    mJob.reset();
    mReading = false;
    if (mEasy) {
        // The driver lets go of the handle before libcurl frees it, so the driver never uses a
        // freed handle.
        CurlDriver::Instance().Remove(mEasy);
        curl_easy_cleanup(mEasy);
        mEasy = nullptr;
    }
    if (mTarget) {
        mTarget.reset();  // the temporary file goes with it
    }
    mSource.reset();
}

// Reads go on from mReadPos: a 10-byte buffer read with size 4 gives 4, 4 and 2 bytes, then "".
std::string InternetTransfer::GetChunk(size_t size)
{
    if (mReadPos >= mBuffer.size())
        return {};
    const std::string chunk = mBuffer.substr(mReadPos, size);
    mReadPos += chunk.size();
    return chunk;
}

// The call is queued to this object's thread, so states reach the UI thread even when posted from
// a libcurl callback.
void InternetTransfer::Post(TransferState state)
{
    const unsigned generation = mGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, state, generation] {
            if (generation != mGeneration)
                return;
            // Clearing the flag on delivery lets the next data post another ResponseReceived, so
            // at most one is queued at a time.
            if (state == TransferState::ResponseReceived)
                mReceivingPosted = false;
            emit StateChanged(state);
        },
        Qt::QueuedConnection);
}

// Posts every state from the last one reached up to `state` (at most ReceivingResponse), then
// ResponseReceived once per turn.
void InternetTransfer::Reach(TransferState state)
{
    // States are filled in one by one: from ResolvingHost, Reach(ResponseReceived) posts
    // HostResolved through ReceivingResponse (six states) and then one ResponseReceived.
    const TransferState upTo = std::min(state, TransferState::ReceivingResponse);
    while (mReached < upTo) {
        mReached = static_cast<TransferState>(static_cast<int>(mReached) + 1);
        Post(mReached);
    }
    if (state == TransferState::ResponseReceived && !mReceivingPosted) {
        mReceivingPosted = true;
        Post(state);
    }
}

void InternetTransfer::Moved(size_t bytes)
{
    mBytesMoved += static_cast<int64_t>(bytes);
    // Any byte moved, either way, restarts the inactivity clock that Tick checks.
    mLastActivityMs = NowMs();
    Reach(TransferState::ResponseReceived);
}

size_t InternetTransfer::Receive(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<InternetTransfer*>(self);
    const size_t bytes = size * count;
    // Only HTTP transfers pause; mResumePosted keeps a single resume queued however often libcurl
    // calls back before it runs.
    if (transfer->mSliced && CurlDriver::Instance().SliceUsedUp() && !transfer->mResumePosted) {
        // The UI thread had its share: libcurl keeps this chunk and hands it over again
        // when the transfer goes on at the next turn of the event loop.
        transfer->mResumePosted = true;
        const unsigned generation = transfer->mGeneration;
        QMetaObject::invokeMethod(
            transfer,
            [transfer, generation] {
                transfer->mResumePosted = false;
                // A run cancelled or ended meanwhile is not resumed.
                if (generation != transfer->mGeneration || !transfer->mEasy)
                    return;
                CurlDriver::Instance().StartSlice();
                curl_easy_pause(transfer->mEasy, CURLPAUSE_CONT);
            },
            Qt::QueuedConnection);
        return CURL_WRITEFUNC_PAUSE;
    }
    // Returning fewer bytes than given makes libcurl end with a write error; Finished then reports
    // mLimitInfo instead.
    if (transfer->OverLimit(data, bytes))
        return 0;  // libcurl ends the transfer
    if (transfer->mTarget) {
        if (!transfer->mTarget->Write(data, bytes))
            return 0;
    } else if (transfer->mKind == Kind::Page || transfer->mKind == Kind::Listing) {
        if (!transfer->KeepListing(data, bytes))
            return 0;
    } else {
        // Any other kind's data goes to mBuffer without limits.
        transfer->mBuffer.append(data, bytes);
    }
    transfer->Moved(bytes);
    return bytes;
}

// Whether `bytes` more would pass a download's limit; the reason is kept for the error text.
bool InternetTransfer::OverLimit(const char*, size_t bytes)
{
    // Only downloads are limited, by whole chunks: with a limit of 100, 90 moved and 20 more
    // arriving, 110 > 100 refuses the chunk whole. Once set, mLimitInfo keeps refusing.
    if (mTarget) {
        if (MaxDownloadBytes > 0 && mBytesMoved + static_cast<int64_t>(bytes) > MaxDownloadBytes)
            mLimitInfo = TooLarge(MaxDownloadBytes);
        return !mLimitInfo.empty();
    }
    return false;
}

// Keeps `bytes` more of a page or listing; false when it is cut there. A listing counts its
// entries line by line as they come (a page's are counted when its links are read); what is
// kept of a cut one is its whole lines within the limits.
bool InternetTransfer::KeepListing(const char* data, size_t bytes)
{
    // When the chunk would pass kMaxListingBytes, only the bytes up to the limit are kept; the
    // search for line ends starts at the old end, so each byte is scanned once.
    const bool tooLong = mBuffer.size() + bytes > kMaxListingBytes;
    const size_t scanFrom = mBuffer.size();
    mBuffer.append(data, tooLong ? kMaxListingBytes - mBuffer.size() : bytes);
    if (mKind == Kind::Listing) {
        for (size_t feed = mBuffer.find('\n', scanFrom); feed != std::string::npos;
             feed = mBuffer.find('\n', feed + 1)) {
            // mLineStart carries over between calls, so a line split across two chunks is judged
            // whole.
            const std::string_view line(mBuffer.data() + mLineStart, feed - mLineStart);
            if (listing::IsListEntry(line) && ++mEntries > kMaxListingEntries) {
                // The entry past the limit and everything after it go, leaving exactly
                // kMaxListingEntries entries; the buffer then ends on a line end.
                mBuffer.erase(mLineStart);
                CutListing(false);
                return false;
            }
            mLineStart = feed + 1;
        }
    }
    // The entries are counted before the cut, so a listing past both limits reports the entry
    // limit.
    if (tooLong) {
        CutListing(true);
        return false;
    }
    return true;
}

// Drops a last line without its line end and says why the page or listing was cut.
void InternetTransfer::CutListing(bool tooLong)
{
    // A buffer without any line end is emptied entirely.
    const size_t end = mBuffer.rfind('\n');
    mBuffer.erase(end == std::string::npos ? 0 : end + 1);
    mCut = true;
    // With 16 MB as the byte limit: "Listing longer than 16 MB: transfer stopped".
    mLimitInfo = tooLong ? "Listing longer than " + std::to_string(kMaxListingBytes / (1024 * 1024)) + " MB"
                         : "Listing longer than " + std::to_string(kMaxListingEntries) + " entries";
    mLimitInfo += ": transfer stopped";
}

// Reads the page's links on a worker thread: a long page never holds the UI thread. The
// states that end the transfer follow when the reading is over (LinksRead).
void InternetTransfer::ReadLinks()
{
    auto job = std::make_shared<PageJob>();
    // The page is moved to the job and mBuffer is cleared, so GetChunk gives nothing until
    // LinksRead brings it back.
    job->page = std::move(mBuffer);
    mBuffer.clear();
    job->source.address = mPageAddress;
    const char* type = nullptr;
    // The content type is read while the handle still exists; Finished calls this before cleaning
    // the handle up.
    if (mEasy && curl_easy_getinfo(mEasy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        job->source.charset = listing::CharsetOfContentType(type);
    mJob = job;
    mReading = true;
    const unsigned generation = mGeneration;
    // The job is shared, so the worker's data outlives this object; the QPointer is checked on the
    // application's thread before LinksRead runs.
    const QPointer<InternetTransfer> self(this);
    QThreadPool::globalInstance()->start([job, self, generation] {
        job->links = listing::ReadPage(job->page, job->source, kMaxListingEntries, &job->stop);
        QCoreApplication* application = QCoreApplication::instance();
        if (!application || job->stop)
            return;
        QMetaObject::invokeMethod(
            application,
            [self, generation] {
                if (self)
                    self->LinksRead(generation);
            },
            Qt::QueuedConnection);
    });
}

void InternetTransfer::LinksRead(unsigned generation)
{
    // A result from an older run, or one arriving after Cancel, Release or Abort, is dropped.
    if (generation != mGeneration || !mJob || !mReading)
        return;
    const std::shared_ptr<PageJob> job = std::move(mJob);
    mReading = false;
    mBuffer = std::move(job->page);
    mLinks = std::move(job->links);
    // More links than the limit count as a cut page, like a listing past its entries.
    if (mLinks.more) {
        mCut = true;
        mLimitInfo = "Listing longer than " + std::to_string(kMaxListingEntries) + " entries: transfer stopped";
    }
    if (mCut) {
        // The handle is already gone, so the error is set here directly and not through Fail.
        mErrorCode = CURLE_FILESIZE_EXCEEDED;
        mResponseInfo = mLimitInfo;
        Post(TransferState::ConnectionError);
        return;
    }
    // Posts any earlier states not yet reached, as for an empty page where no byte ever arrived.
    Reach(TransferState::ReceivingResponse);
    mResponseInfo = "OK";
    Post(TransferState::ResponseCompleted);
}

// Server replies ("550 No such file", "HTTP/1.1 404 Not Found"): the last refusal is kept,
// since an FTP connection's closing "221" comes after it.
size_t InternetTransfer::Reply(char* data, size_t size, size_t count, void* self)
{
    // "HTTP/1.1 404 Not Found" reads its code after the first space (404); an FTP line such as
    // "550 No such file" starts with its code.
    auto* transfer = static_cast<InternetTransfer*>(self);
    const std::string_view line(data, size * count);
    size_t at = 0;
    if (line.starts_with("HTTP/")) {
        at = line.find(' ');
        at = at == std::string_view::npos ? line.size() : at + 1;
    }
    if (line.size() >= at + 3 && std::isdigit(static_cast<unsigned char>(line[at])) &&
        std::isdigit(static_cast<unsigned char>(line[at + 1])) &&
        std::isdigit(static_cast<unsigned char>(line[at + 2]))) {
        const long code = (line[at] - '0') * 100 + (line[at + 1] - '0') * 10 + (line[at + 2] - '0');
        // Codes below 400 leave the kept refusal alone, so a later "221" does not hide an earlier
        // "550".
        if (code >= 400)
            transfer->mRefusal = code;
    }
    return size * count;
}

size_t InternetTransfer::Send(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<InternetTransfer*>(self);
    // A read error aborts the upload; a read of 0 tells libcurl the file has ended.
    const qint64 read = transfer->mSource->read(data, static_cast<qint64>(size * count));
    if (read < 0)
        return CURL_READFUNC_ABORT;
    if (read > 0)
        transfer->Moved(static_cast<size_t>(read));
    return static_cast<size_t>(read);
}

int InternetTransfer::Progress(void* self, int64_t, int64_t, int64_t, int64_t)
{
    auto* transfer = static_cast<InternetTransfer*>(self);
    curl_off_t connected = 0;
    // Once libcurl reports a connect time, the states up to RequestSent are posted; returning 0
    // lets the transfer go on.
    if (transfer->mReached < TransferState::Connected && transfer->mEasy &&
        curl_easy_getinfo(transfer->mEasy, CURLINFO_CONNECT_TIME_T, &connected) == CURLE_OK &&
        connected > 0)
        transfer->Reach(TransferState::RequestSent);  // connected, request on its way
    return 0;
}

void InternetTransfer::Tick()
{
    if (!mEasy)
        return;
    // The driver calls this periodically, so a stall is caught even when libcurl calls nothing
    // back: with 60000 ms it fails with "Timed out: no data for 60 s".
    if (NowMs() - mLastActivityMs > InactivityTimeoutMs)
        Fail("Timed out: no data for " + std::to_string(InactivityTimeoutMs / 1000) + " s",
             CURLE_OPERATION_TIMEDOUT);
}

void InternetTransfer::Fail(const std::string& info, int code)
{
    mErrorCode = code;
    // The response code is read before Release frees the handle; a kept refusal takes its place.
    if (mEasy)
        curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &mResponseCode);
    if (mRefusal)
        mResponseCode = mRefusal;
    Release();
    mResponseInfo = info;
    Post(TransferState::ConnectionError);
}

void InternetTransfer::Finished(int code)
{
    long status = 0;
    curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &status);
    // A kept server refusal is preferred to libcurl's last status.
    mResponseCode = mRefusal ? mRefusal : status;
    // HTTP is judged from URL's scheme or from Protocol.
    const bool http = transferaddress::IsHttpScheme(mUrl) || Protocol == kHttp;
    // A last line without its line end is a line too.
    if (code == CURLE_OK && mKind == Kind::Listing && mLineStart < mBuffer.size() &&
        listing::IsListEntry(std::string_view(mBuffer).substr(mLineStart)) && mEntries + 1 > kMaxListingEntries) {
        mBuffer.erase(mLineStart);
        CutListing(false);
    }
    // A cut listing becomes bare names here, since it ends in Fail below and never reaches the
    // conversion at the end.
    if (mCut && mKind == Kind::Listing)
        mBuffer = listing::BareNamesFromList(mBuffer);
    // A page read whole, or cut at its size: its links are read before the transfer ends.
    if (mKind == Kind::Page && ((code == CURLE_OK && !(http && status >= 400)) || mCut)) {
        const char* effective = nullptr;
        curl_easy_getinfo(mEasy, CURLINFO_EFFECTIVE_URL, &effective);
        mPageAddress = WithCredentialsOf(effective ? effective : mUrl, mUrl);
        if (mCut)
            mResponseCode = mRefusal ? mRefusal : status;
        ReadLinks();
        curl_easy_cleanup(mEasy);
        mEasy = nullptr;
        return;
    }
    if (code != CURLE_OK || (http && status >= 400) || mCut) {
        // libcurl's own message is preferred to its generic text for the code.
        std::string info = mErrorBuffer[0] ? mErrorBuffer : curl_easy_strerror(static_cast<CURLcode>(code));
        // A download refused by its announced size (CURLOPT_MAXFILESIZE_LARGE) brings no limit
        // text of its own.
        if (code == CURLE_FILESIZE_EXCEEDED && mLimitInfo.empty())
            mLimitInfo = TooLarge(MaxDownloadBytes);
        if (!mLimitInfo.empty()) {
            // Our own limit, whatever libcurl made of the refused write.
            info = mLimitInfo;
            code = CURLE_FILESIZE_EXCEEDED;
        } else if (mRefusal && info.find(std::to_string(mRefusal)) == std::string::npos) {
            // The server's reply is told, never taken for the error's number.
            info += " (server reply " + std::to_string(mRefusal) + ")";
        }
        // A failed HTTP status that libcurl reported as CURLE_OK still gets
        // CURLE_HTTP_RETURNED_ERROR.
        Fail(info, code != CURLE_OK ? code : CURLE_HTTP_RETURNED_ERROR);
        return;
    }
    // Commit gives the temporary file the local name; when it fails, the run ends as
    // ConnectionError with CURLE_WRITE_ERROR.
    if (mTarget && !mTarget->Commit()) {
        mErrorCode = CURLE_WRITE_ERROR;
        mResponseInfo = "Cannot store the file: " + mTarget->Error();
        mTarget.reset();
        curl_easy_cleanup(mEasy);
        mEasy = nullptr;
        mSource.reset();
        Post(TransferState::ConnectionError);
        return;
    }
    mTarget.reset();
    mSource.reset();
    curl_easy_cleanup(mEasy);
    mEasy = nullptr;
    if (mKind == Kind::Listing)
        mBuffer = listing::BareNamesFromList(mBuffer);
    // Posts any earlier states not yet reached, as for a transfer that moved no byte, before the
    // final state.
    Reach(TransferState::ReceivingResponse);
    mResponseInfo = "OK";
    Post(TransferState::ResponseCompleted);
}
