/*
 * Runs one HTTP fetch on a worker thread and hands the result back on this object's thread through
 * a queued call. Start cancels and joins any earlier worker, raises the generation and gives the
 * new worker its own cancel flag. The queued call runs done only if no later Start or Cancel came
 * in between.
 */
#include "app/PictureFetch.h"

#include <QMetaObject>

PictureFetch::PictureFetch(QObject* parent) : QObject(parent) {}

PictureFetch::~PictureFetch()
{
    Cancel();
    Join();
}

void PictureFetch::Join()
{
    if (mThread.joinable())
        mThread.join();
}

void PictureFetch::Start(const std::string& address, long timeoutSeconds, Done done)
{
    Cancel();
    // A cancelled transfer ends within about a second.
    Join();
    // Each worker gets its own flag, so cancelling an old fetch never reaches the new one.
    const unsigned generation = ++mGeneration;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    mCancelled = cancelled;
    mRunning = true;
    mThread = std::thread([this, address, timeoutSeconds, cancelled, generation, done = std::move(done)] {
        HttpFetchResult result = HttpFetch(address, timeoutSeconds, [cancelled] { return !cancelled->load(); });
        if (cancelled->load())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, done, result = std::move(result)] {
                // A result queued before a later Start or Cancel is dropped here: its generation
                // is stale, or mRunning is false.
                if (generation != mGeneration || !mRunning)
                    return;
                mRunning = false;
                done(result);
            },
            Qt::QueuedConnection);
    });
}

void PictureFetch::Cancel()
{
    if (mCancelled)
        mCancelled->store(true);
    mRunning = false;
}
