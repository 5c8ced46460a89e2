#pragma once
// Runs every libcurl transfer of the program on the UI thread: one multi handle, a socket
// notifier per socket libcurl watches, and one timer for libcurl's time-outs and for the
// transfers' own inactivity checks. No threads.

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>

class QSocketNotifier;
class QTimer;
typedef void CURL;
typedef void CURLM;

class CurlDriver : public QObject {
    Q_OBJECT

public:
    // Called once when a transfer ends: libcurl's result code. `tick` runs on every timer tick
    // while the transfer is in (inactivity checks); it may call Remove.
    struct Client {
        std::function<void(int code)> finished;
        std::function<void()> tick;
    };

    static CurlDriver& Instance();

    // Starts the transfer; false when libcurl refuses it.
    bool Add(CURL* easy, Client client);
    // Takes a transfer out without a finished call (stop, time-out, owner gone).
    void Remove(CURL* easy);
    bool Contains(CURL* easy) const { return mClients.contains(easy); }

    // Longest the timer waits while transfers run, so inactivity is seen in time.
    static constexpr int kCheckIntervalMs = 250;
    // Longest one turn of libcurl work may hold the UI thread; a transfer pauses itself when
    // its turn is used up and goes on at the next event-loop turn.
    static constexpr int64_t kSliceMs = 8;
    bool SliceUsedUp() const;
    // Starts a new turn (before libcurl is called outside the driver, e.g. to unpause).
    void StartSlice();

private:
    CurlDriver();
    ~CurlDriver() override;

    static int SocketCallback(CURL* easy, int socket, int what, void* self, void* socketData);
    static int TimerCallback(CURLM* multi, long timeoutMs, void* self);
    void OnSocket(int socket, int mask);
    void OnTimer();
    void CollectFinished();
    void ArmTimer(long curlTimeoutMs);

    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    CURLM* mMulti = nullptr;
    int64_t mSliceStart = 0;
    QTimer* mTimer = nullptr;
    long mCurlTimeoutMs = -1;
    std::map<int, Watch> mSockets;
    std::map<CURL*, Client> mClients;
};
