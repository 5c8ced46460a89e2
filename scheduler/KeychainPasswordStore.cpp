#include "scheduler/KeychainPasswordStore.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Nimbrix");

// Runs the job and waits for it; false when the time ran out first.
bool RunJob(QKeychain::Job& job, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, [&] { loop.quit(); });
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    if (!finished)
        loop.exec();
    return finished;
}

PasswordStore::Status StatusOf(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return PasswordStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return PasswordStore::Status::NotFound;
    default:
        return PasswordStore::Status::Unavailable;
    }
}

// Runs a job that gives nothing back but its status, and frees it; a job still running at the
// time-out is left to finish on its own.
PasswordStore::Status RunToStatus(QKeychain::Job* job, int timeoutMs)
{
    if (!RunJob(*job, timeoutMs)) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return PasswordStore::Status::Unavailable;
    }
    const PasswordStore::Status status = StatusOf(*job);
    delete job;
    return status;
}

}  // namespace

PasswordStore::Status KeychainPasswordStore::Read(const std::string& key, std::string& password)
{
    // A job still running at the time-out is left to finish on its own.
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    if (!RunJob(*job, mTimeoutMs)) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return Status::Unavailable;
    }
    const Status status = StatusOf(*job);
    if (status == Status::Ok)
        password = job->textData().toStdString();
    delete job;
    return status;
}

PasswordStore::Status KeychainPasswordStore::Write(const std::string& key, const std::string& password)
{
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(password));
    return RunToStatus(job, mTimeoutMs);
}

PasswordStore::Status KeychainPasswordStore::Remove(const std::string& key)
{
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    return RunToStatus(job, mTimeoutMs);
}
