#include "transfer/CurlDriver.h"

#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>

#include <chrono>
#include <vector>

namespace {

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

CurlDriver& CurlDriver::Instance()
{
    static CurlDriver* driver = new CurlDriver();  // lives until the process ends
    return *driver;
}

CurlDriver::CurlDriver()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    mMulti = curl_multi_init();
    curl_multi_setopt(mMulti, CURLMOPT_SOCKETFUNCTION, &CurlDriver::SocketCallback);
    curl_multi_setopt(mMulti, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(mMulti, CURLMOPT_TIMERFUNCTION, &CurlDriver::TimerCallback);
    curl_multi_setopt(mMulti, CURLMOPT_TIMERDATA, this);
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, [this] { OnTimer(); });
}

CurlDriver::~CurlDriver() { curl_multi_cleanup(mMulti); }

bool CurlDriver::Add(CURL* easy, Client client)
{
    mClients[easy] = std::move(client);
    if (curl_multi_add_handle(mMulti, easy) != CURLM_OK) {
        mClients.erase(easy);
        return false;
    }
    ArmTimer(mCurlTimeoutMs);
    return true;
}

void CurlDriver::Remove(CURL* easy)
{
    if (mClients.erase(easy))
        curl_multi_remove_handle(mMulti, easy);
}

int CurlDriver::SocketCallback(CURL*, int socket, int what, void* self, void*)
{
    auto* driver = static_cast<CurlDriver*>(self);
    // A notifier is kept per socket number and only switched on and off: libcurl may close a
    // socket and open another with the same number within one turn, while the old notifier
    // may be the sender being handled.
    Watch& watch = driver->mSockets[socket];
    if (!watch.read) {
        watch.read = new QSocketNotifier(socket, QSocketNotifier::Read, driver);
        watch.read->setEnabled(false);
        connect(watch.read, &QSocketNotifier::activated, driver,
                [driver, socket] { driver->OnSocket(socket, CURL_CSELECT_IN); });
        watch.write = new QSocketNotifier(socket, QSocketNotifier::Write, driver);
        watch.write->setEnabled(false);
        connect(watch.write, &QSocketNotifier::activated, driver,
                [driver, socket] { driver->OnSocket(socket, CURL_CSELECT_OUT); });
    }
    const bool remove = what == CURL_POLL_REMOVE;
    watch.read->setEnabled(!remove && (what == CURL_POLL_IN || what == CURL_POLL_INOUT));
    watch.write->setEnabled(!remove && (what == CURL_POLL_OUT || what == CURL_POLL_INOUT));
    return 0;
}

int CurlDriver::TimerCallback(CURLM*, long timeoutMs, void* self)
{
    auto* driver = static_cast<CurlDriver*>(self);
    driver->mCurlTimeoutMs = timeoutMs;
    driver->ArmTimer(timeoutMs);
    return 0;
}

void CurlDriver::ArmTimer(long curlTimeoutMs)
{
    long wait = curlTimeoutMs;
    if (!mClients.empty() && (wait < 0 || wait > kCheckIntervalMs))
        wait = kCheckIntervalMs;
    if (wait < 0) {
        mTimer->stop();
        return;
    }
    mTimer->start(static_cast<int>(wait));
}

void CurlDriver::StartSlice() { mSliceStart = NowMs(); }

bool CurlDriver::SliceUsedUp() const { return NowMs() - mSliceStart >= kSliceMs; }

void CurlDriver::OnSocket(int socket, int mask)
{
    StartSlice();
    int running = 0;
    curl_multi_socket_action(mMulti, socket, mask, &running);
    CollectFinished();
}

void CurlDriver::OnTimer()
{
    mCurlTimeoutMs = -1;
    StartSlice();
    int running = 0;
    curl_multi_socket_action(mMulti, CURL_SOCKET_TIMEOUT, 0, &running);
    CollectFinished();
    // A tick may remove transfers: go over a copy of the keys.
    std::vector<CURL*> easies;
    for (const auto& [easy, client] : mClients)
        easies.push_back(easy);
    for (CURL* easy : easies) {
        auto found = mClients.find(easy);
        if (found != mClients.end() && found->second.tick) {
            auto tick = found->second.tick;
            tick();
        }
    }
    if (!mTimer->isActive())
        ArmTimer(mCurlTimeoutMs);
}

void CurlDriver::CollectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(mMulti, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        const int code = message->data.result;
        auto found = mClients.find(easy);
        if (found == mClients.end())
            continue;
        auto finished = std::move(found->second.finished);
        mClients.erase(found);
        curl_multi_remove_handle(mMulti, easy);
        if (finished)
            finished(code);
    }
}
