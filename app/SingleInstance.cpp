#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace {
std::unique_ptr<QLockFile>& Lock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
}  // namespace

std::string SingleInstance::LockPath(const std::string& programFolder)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString path = QString::fromStdString(programFolder);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash(
        QDir::cleanPath(canonical.isEmpty() ? path : canonical).toUtf8(), QCryptographicHash::Sha1);
    return (folder + "/nimbrix-" + QString::fromLatin1(key.toHex().left(16)) + ".lock").toStdString();
}

bool SingleInstance::Acquire(const std::string& programFolder)
{
    if (Lock())
        return true;
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(LockPath(programFolder)));
    // A lock left by a process that no longer runs is taken over by QLockFile.
    if (!lock->tryLock(0))
        return false;
    Lock() = std::move(lock);
    return true;
}

void SingleInstance::Release()
{
    if (Lock()) {
        Lock()->unlock();
        Lock().reset();
    }
}
