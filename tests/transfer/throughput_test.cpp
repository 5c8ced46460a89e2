// Download speed over loopback against the curl command line on the same server, and the
// longest gap between UI timer ticks meanwhile. Runs when NIMBRIX_BENCHMARK is set (a Release
// build on a quiet machine); prints its figures.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <cstdio>

#include "transfer/FtpConnection.h"
#include "transfer/support/TransferFixture.h"

namespace {

using namespace transfertest;

constexpr size_t kBytes = 50u * 1024u * 1024u;

// Bytes per second that the curl command line reaches writing into `target`, best of three.
double CurlSpeed(const std::string& address, const std::filesystem::path& target)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        QProcess curl;
        curl.start("curl", {"-s", "-o", QString::fromStdString(target.string()), "-w", "%{speed_download}",
                            QString::fromStdString(address)});
        if (!curl.waitForFinished(120000))
            return 0;
        best = std::max(best, curl.readAllStandardOutput().toDouble());
    }
    return best;
}

class Throughput : public TransferTest {};

TEST_F(Throughput, FiftyMegabytesNearCurlWithTheUiThreadFree)
{
    if (qEnvironmentVariableIsEmpty("NIMBRIX_BENCHMARK"))
        GTEST_SKIP() << "set NIMBRIX_BENCHMARK=1 to measure (Release build, quiet machine)";
    testfiles::WriteWholeFile(Served() / "big.bin", Bytes(kBytes));
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    for (const std::string& server : {http->Address("http"), ftp->Address("ftp")}) {
        SCOPED_TRACE(server);
        const double curlSpeed = CurlSpeed(server + "big.bin", Downloads() / "by-curl.bin");
        ASSERT_GT(curlSpeed, 0) << "curl command line failed";
        double best = 0;
        qint64 longestGap = 0;
        for (int run = 0; run < 3; ++run) {
            FtpConnection connection;
            connection.SetConnectionParam(server);
            QElapsedTimer sinceTick;
            qint64 gap = 0;
            QTimer ticker;
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                gap = std::max(gap, sinceTick.restart());
            });
            // The menus remove an older file before they start, as here.
            const auto target = Downloads() / "big.bin";
            std::filesystem::remove(target);
            QElapsedTimer clock;
            clock.start();
            sinceTick.start();
            ticker.start(5);
            ASSERT_EQ(connection.GetFile("big.bin", target.string(), ""), 0);
            ASSERT_EQ(connection.WaitForEndOfCommand(), TransferState::EndOfOperation) << connection.ErrorText();
            const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            ticker.stop();
            ASSERT_EQ(std::filesystem::file_size(target), kBytes);
            best = std::max(best, static_cast<double>(kBytes) / seconds);
            longestGap = std::max(longestGap, gap);
        }
        std::printf("%s: ours %.1f MB/s, curl %.1f MB/s (%.0f%%), longest UI tick gap %lld ms\n",
                    server.c_str(), best / 1e6, curlSpeed / 1e6, 100 * best / curlSpeed,
                    static_cast<long long>(longestGap));
        EXPECT_GE(best, 0.8 * curlSpeed);
        EXPECT_LE(longestGap, 50);
    }
}

}  // namespace
