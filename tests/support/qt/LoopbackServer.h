#pragma once
// A test server on 127.0.0.1 (one of our Python scripts in tests/transfer/servers, run by
// /usr/bin/python3), started on an ephemeral port and stopped with the object.

#include <QProcess>
#include <QStringList>

#include <string>

class LoopbackServer {
public:
    // script: "ftp_server.py" or "http_server.py"; root: the folder it serves.
    LoopbackServer(const QString& script, const std::string& root, const QStringList& extra = {});
    ~LoopbackServer();

    bool Running() const { return mPort > 0; }
    int Port() const { return mPort; }
    // Why it did not start.
    const std::string& Problem() const { return mProblem; }
    // "http://127.0.0.1:<port>/" or "ftp://127.0.0.1:<port>/".
    std::string Address(const std::string& scheme) const;

private:
    QProcess mProcess;
    int mPort = 0;
    std::string mProblem;
};
