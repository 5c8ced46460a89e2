#pragma once
// A small GET into memory for the browser window's pictures: http and https over libcurl,
// file addresses read from disk as regular files only (never a FIFO or a device).

#include <functional>
#include <string>

// Pictures are small (a weather chart or satellite picture a few MB): a larger answer or file is
// not held in memory.
inline constexpr long long kMaxPictureBytes = 64LL * 1024 * 1024;

struct HttpFetchResult {
    bool ok = false;
    long status = 0;           // HTTP status; 0 for a file address
    std::string contentType;   // as the server sent it
    std::string body;
    std::string error;         // why it failed
};

// Fetches address (http://, https:// or file://) within timeoutSeconds. keepGoing is asked now
// and then (about once a second while nothing arrives): false ends the transfer at once, as
// "Cancelled". Other schemes fail without a transfer.
HttpFetchResult HttpFetch(const std::string& address, long timeoutSeconds,
                          const std::function<bool()>& keepGoing = {});
