#pragma once
// A program folder plus a folder for the loopback servers to serve, and helpers that let the
// event loop run until something happened.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

#include "support/qt/WindowTest.h"
#include "support/TestFiles.h"
#include "support/LogText.h"
#include "support/qt/LoopbackServer.h"

namespace transfertest {

// Runs events until `done` holds or `ms` passed; true when it held. The wait is many times
// what the work takes, so that a loaded machine does not fail it.
inline bool RunUntil(const std::function<bool()>& done, int ms = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

// Runs an event loop, as the program's own, until `done` holds or `ms` passed; true when it held.
inline bool LoopUntil(const std::function<bool()>& done, int ms = 120000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!done()) {
        poll.start(5);
        loop.exec();
    }
    return done();
}

// "n" bytes of a repeating pattern.
inline std::string Bytes(size_t n, char seed = 'a')
{
    std::string text(n, ' ');
    for (size_t i = 0; i < n; ++i)
        text[i] = static_cast<char>(seed + static_cast<char>(i % 23));
    return text;
}

// Names in a folder that are not `keep` (temporary leftovers of a transfer).
inline std::vector<std::string> OtherFiles(const std::filesystem::path& folder,
                                           const std::vector<std::string>& keep = {})
{
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) == keep.end())
            found.push_back(name);
    }
    return found;
}

class TransferTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(served.isValid());
        std::filesystem::create_directories(Downloads());
    }

    std::filesystem::path Served() const { return served.path().toStdString(); }
    std::filesystem::path Downloads() const { return Dir() / "MeteoFiles"; }

    // Starts a server or skips the test with the reason.
    std::unique_ptr<LoopbackServer> Start(const QString& script, const QStringList& extra = {})
    {
        return std::make_unique<LoopbackServer>(script, Served().string(), extra);
    }

    QTemporaryDir served;
};

#define START_SERVER(var, script, ...)                                                   \
    auto var = Start(script __VA_OPT__(, ) __VA_ARGS__);                                 \
    if (!var->Running())                                                                 \
        GTEST_SKIP() << "loopback server " << script << ": " << var->Problem()               \
                     << " (python3-pyftpdlib missing? run tools/setup/deps.sh)"

}  // namespace transfertest
