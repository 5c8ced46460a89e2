// One running program per program folder: a second start brings the running one to the front
// and leaves at once, without a window.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/SingleInstance.h"
#include "support/Benchmark.h"
#include "support/qt/WindowTest.h"

namespace {

class SecondInstanceTest : public testsupport::WindowTest {
protected:
    void TearDown() override
    {
        SingleInstance::Release();
        WindowTest::TearDown();
    }

    // The program copied into the test's program folder, so that it runs there.
    std::string CopyProgram()
    {
        const std::filesystem::path program = std::filesystem::path(NIMBRIX_PROGRAM_DIR) / "Nimbrix";
        if (!std::filesystem::exists(program))
            return {};
        std::filesystem::copy_file(program, Dir() / "Nimbrix");
        return (Dir() / "Nimbrix").string();
    }

    // Runs events until `done` holds, for up to a minute; true when it held.
    static bool WaitFor(const std::function<bool()>& done)
    {
        QElapsedTimer waiting;
        waiting.start();
        while (!done() && waiting.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }

    QProcess* Start(const std::string& program)
    {
        auto* process = new QProcess();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(environment);
        process->start(QString::fromStdString(program), {});
        return process;
    }
};

TEST_F(SecondInstanceTest, LeavesAtOnceWhileTheFirstRuns)
{
    const std::string program = CopyProgram();
    if (program.empty())
        GTEST_SKIP() << "the program is not built in " << NIMBRIX_PROGRAM_DIR;

    // This test process plays the running instance.
    ASSERT_TRUE(SingleInstance::Acquire(Dir().string()));
    int raised = 0;
    ASSERT_TRUE(SingleInstance::Listen(Dir().string(), [&raised] { ++raised; }));
    std::filesystem::remove(Dir() / "nimbrix.ini");
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProcess> second(Start(program));
    // A program that stayed would run on; a loaded machine starts slowly.
    ASSERT_TRUE(second->waitForFinished(120000));
    benchmarks::Figure("a second start leaving", static_cast<double>(clock.elapsed()), "ms", 15000);
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    // It asked the running program to come to the front.
    EXPECT_TRUE(WaitFor([&raised] { return raised > 0; }));
    EXPECT_EQ(raised, 1);
    // It read nothing: no settings file was made from the defaults.
    EXPECT_FALSE(std::filesystem::exists(Dir() / "nimbrix.ini"));

    // With the first instance gone, the program starts and stays: once it listens, it still
    // runs a while later.
    SingleInstance::Release();
    std::string socket = SingleInstance::LockPath(Dir().string());
    socket.replace(socket.size() - 5, 5, ".sock");
    std::unique_ptr<QProcess> first(Start(program));
    EXPECT_TRUE(WaitFor(
        [&] { return std::filesystem::exists(socket) || first->state() == QProcess::NotRunning; }));
    EXPECT_FALSE(first->waitForFinished(1500));
    EXPECT_EQ(first->state(), QProcess::Running);
    first->kill();
    first->waitForFinished(30000);
    // A killed program leaves its lock and socket: they are not left behind by the test.
    std::filesystem::remove(SingleInstance::LockPath(Dir().string()));
    std::filesystem::remove(socket);
}

}  // namespace
