#pragma once
// One picture fetch at a time, run on a worker thread so the window that waits for it keeps
// painting and can be closed: no other command runs inside the fetch. The result is handed back
// on the user-interface thread; a cancelled or replaced fetch hands back nothing.

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "transfer/HttpFetch.h"

class PictureFetch : public QObject {
public:
    using Done = std::function<void(const HttpFetchResult&)>;

    explicit PictureFetch(QObject* parent = nullptr);
    ~PictureFetch() override;

    // Starts fetching the address (a running fetch is cancelled first); done runs on this
    // object's thread when the fetch ends.
    void Start(const std::string& address, long timeoutSeconds, Done done);
    // Ends the running fetch; its result is dropped.
    void Cancel();
    bool Running() const { return mRunning; }

private:
    void Join();

    std::thread mThread;
    std::shared_ptr<std::atomic<bool>> mCancelled;
    unsigned mGeneration = 0;
    bool mRunning = false;
};
