/*
 * Keeps one running program per folder. It uses a QLockFile held in a function-local static and a
 * QLocalServer held in a raw global. Acquire takes the lock without waiting, and the process that
 * got it calls Listen. A later start whose Acquire fails calls AskToRaise, which connects to the
 * socket and writes a line; the server answers by calling raise. Release closes the server, then
 * unlocks.
 */
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace {
// Holds the lock from Acquire until Release.
std::unique_ptr<QLockFile>& Lock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// Not destroyed with the statics: a server outliving the application object is only left.
// It is closed (its socket file removed) with the application object instead.
QLocalServer* gServer = nullptr;

void CloseServer()
{
    delete gServer;
    gServer = nullptr;
}

QString SocketPath(const std::string& programFolder)
{
    std::string path = SingleInstance::LockPath(programFolder);
    // Replaces the trailing ".lock" (five characters) with ".sock", so the socket shares the
    // lock's hashed name.
    path.replace(path.size() - 5, 5, ".sock");
    return QString::fromStdString(path);
}

constexpr char kRaise[] = "raise\n";
}  // namespace

std::string SingleInstance::LockPath(const std::string& programFolder)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString path = QString::fromStdString(programFolder);
    // Resolving links lets two spellings of one folder share a lock; a path that cannot be
    // resolved is hashed as given.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash(
        QDir::cleanPath(canonical.isEmpty() ? path : canonical).toUtf8(), QCryptographicHash::Sha1);
    // Only the first 16 hex digits of the SHA-1 go into the name.
    return (folder + "/nimbrix-" + QString::fromLatin1(key.toHex().left(16)) + ".lock").toStdString();
}

bool SingleInstance::Acquire(const std::string& programFolder)
{
    // A second Acquire in the same process succeeds without touching the file.
    if (Lock())
        return true;
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(LockPath(programFolder)));
    // A lock left by a process that no longer runs is taken over by QLockFile.
    if (!lock->tryLock(0))
        return false;
    Lock() = std::move(lock);
    return true;
}

bool SingleInstance::Listen(const std::string& programFolder, std::function<void()> raise)
{
    const QString path = SocketPath(programFolder);
    // Listening again replaces any earlier server.
    CloseServer();
    QLocalServer::removeServer(path);  // a socket left by a program that no longer runs
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path))
        return false;
    QLocalServer* listening = server.get();
    QObject::connect(listening, &QLocalServer::newConnection, listening, [listening, raise] {
        // Each socket deletes itself on disconnect. It is dropped after its first read, and any
        // text containing "raise" calls the callback.
        while (QLocalSocket* socket = listening->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, raise] {
                if (socket->readAll().contains("raise") && raise)
                    raise();
                socket->disconnectFromServer();
            });
        }
    });
    gServer = server.release();
    // The post-routine is registered once, however often Listen runs.
    static const bool closedAtEnd = [] {
        qAddPostRoutine(CloseServer);
        return true;
    }();
    static_cast<void>(closedAtEnd);
    return true;
}

bool SingleInstance::AskToRaise(const std::string& programFolder)
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath(programFolder));
    // Waits at most one second for a listener; with none, the result is false.
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(kRaise);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::Release()
{
    CloseServer();
    if (Lock()) {
        Lock()->unlock();
        Lock().reset();
    }
}
