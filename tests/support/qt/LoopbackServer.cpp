/*
 * Runs a Python server script under /usr/bin/python3 and reads its standard output until it prints
 * "PORT n", keeping n as the port; if no such line comes, the server's state, exit code, output
 * and error text are kept as the problem instead. The destructor kills a server that is still
 * running.
 */
#include "support/qt/LoopbackServer.h"

#include <QElapsedTimer>

LoopbackServer::LoopbackServer(const QString& script, const std::string& root, const QStringList& extra)
{
    const QString path = QString(NIMBRIX_SOURCE_DIR) + "/tests/transfer/servers/" + script;
    mProcess.setProcessChannelMode(QProcess::SeparateChannels);
    mProcess.start("/usr/bin/python3",
                   QStringList{path, "--root", QString::fromStdString(root)} + extra);
    // The waits end as soon as the server is up; a loaded machine starts python slowly.
    if (!mProcess.waitForStarted(60000)) {
        mProblem = "cannot run /usr/bin/python3";
        return;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    while (clock.elapsed() < 60000) {
        // canReadLine is checked first so that a line already buffered is read without waiting for
        // new data.
        if (mProcess.canReadLine() || mProcess.waitForReadyRead(200)) {
            out += mProcess.readLine();
            // A line counts only once its '\n' has arrived: "PORT 8021\n" gives mid(5) "8021\n",
            // trimmed to 8021.
            if (out.startsWith("PORT ") && out.endsWith('\n')) {
                mPort = out.mid(5).trimmed().toInt();
                return;
            }
        }
        // A server that has exited ends the wait at once rather than after the full 60 seconds.
        if (mProcess.state() == QProcess::NotRunning)
            break;
    }
    mProblem = "server did not start (state " + std::to_string(mProcess.state()) + ", exit " +
               std::to_string(mProcess.exitCode()) + "): " + out.toStdString() +
               mProcess.readAllStandardError().toStdString();
}

LoopbackServer::~LoopbackServer()
{
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.kill();
        mProcess.waitForFinished(30000);
    }
}

std::string LoopbackServer::Address(const std::string& scheme) const
{
    return scheme + "://127.0.0.1:" + std::to_string(mPort) + "/";
}
