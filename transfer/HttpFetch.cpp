/*
 * Fetches one http, https or file address at once into memory, limited to kMaxPictureBytes. A file
 * address is read from disk with ReadRegularFile; an http or https address goes through a blocking
 * libcurl easy transfer with bounded redirects, time-outs and a progress callback through which
 * keepGoing can stop it. The result carries success, HTTP status, content type, body and an error
 * text in which the address is redacted.
 */
#include "transfer/HttpFetch.h"

#include <QUrl>

#include <curl/curl.h>

#include <cctype>
#include <mutex>

#include "core/RegularFile.h"
#include "transfer/TransferAddress.h"

namespace {

constexpr curl_off_t kMaxBytes = kMaxPictureBytes;

struct Transfer {
    std::string* body;
    const std::function<bool()>* keepGoing;
};

// Returning fewer bytes than were offered makes libcurl stop with a write error, which keeps the
// body within kMaxBytes even when the server gave no size.
size_t Receive(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body->size() + bytes > static_cast<size_t>(kMaxBytes))
        return 0;
    transfer->body->append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(user);
    // Non-zero ends the transfer.
    return *transfer->keepGoing && !(*transfer->keepGoing)() ? 1 : 0;
}

bool HasScheme(const std::string& address, const char* scheme)
{
    const std::string prefix = std::string(scheme) + "://";
    if (address.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

HttpFetchResult HttpFetch(const std::string& address, long timeoutSeconds, const std::function<bool()>& keepGoing)
{
    HttpFetchResult result;
    if (!HasScheme(address, "http") && !HasScheme(address, "https") && !HasScheme(address, "file")) {
        result.error = "Unsupported address: " + transferaddress::Redacted(address);
        return result;
    }
    if (HasScheme(address, "file")) {
        // Read here rather than by libcurl, which would wait for ever on a FIFO's other end.
        const QUrl url(QString::fromStdString(address));
        const QString host = url.host();
        // Only a file address with no host or with "localhost" is read.
        if (!url.isLocalFile() ||
            !(host.isEmpty() || host.compare("localhost", Qt::CaseInsensitive) == 0)) {
            result.error = "Not a local file: " + transferaddress::Redacted(address);
            return result;
        }
        result.ok =
            ReadRegularFile(url.toLocalFile().toStdString(), result.body, result.error, kMaxBytes);
        return result;
    }
    static std::once_flag once;
    // The global setup runs once per process, and call_once makes it safe for concurrent first
    // calls.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "Transfer not available";
        return result;
    }
    // Points at locals that outlive curl_easy_perform, the only time the callbacks run.
    Transfer transfer{&result.body, &keepGoing};
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may lead to another server, never to a local file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // The same number of seconds limits both the whole transfer and the connection phase.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    // A server that announces a size over the limit is refused before any body arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, kMaxBytes);
    // Time-outs are then handled without signals, which libcurl needs when it is used from more
    // than one thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        const char* type = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            result.contentType = type;
        // A status of 0 or from 200 to 299 is success; a 404 gives ok false with the error "HTTP
        // 404", and the body is kept.
        result.ok = result.status == 0 || (result.status >= 200 && result.status < 300);
        if (!result.ok)
            result.error = "HTTP " + std::to_string(result.status);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "Cancelled";
    } else {
        // The detailed text from the error buffer is used when there is one; otherwise the generic
        // text for the code.
        result.error = error[0] ? error : curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
    return result;
}
