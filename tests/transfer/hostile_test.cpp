// The transfer connection against loopback servers that behave as hostile servers do: pages
// and listings without end, files larger than the limit, and servers that trickle.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "transfer/FtpConnection.h"
#include "transfer/InternetTransfer.h"
#include "transfer/support/TransferFixture.h"
#include "support/Benchmark.h"
#include "support/LogText.h"

namespace {

using namespace transfertest;
using testsupport::StoreSetting;

// The fixture adds nothing of its own; the tests use TransferTest's Served(), Downloads() and
// OtherFiles() and its START_SERVER macro.
class Hostile : public TransferTest {};

// Error text "Error <code>: ..." -> code; -1 without one.
int CodeOf(const std::string& errorText)
{
    // Only text that begins with "Error " yields a code. Anything else, including an empty error
    // text, gives -1.
    if (!errorText.starts_with("Error "))
        return -1;
    // The offset 6 skips "Error ". atoi then reads the digits and stops at the colon, so "Error
    // 63: Listing longer..." gives 63. A text of "Error " followed by no digits gives 0, not -1.
    return std::atoi(errorText.c_str() + 6);
}

TEST_F(Hostile, AListingWithoutEndStopsAtItsLimitAndSaysSo)
{
    // The FTP case lists "endless/", so that folder is created under Served() before the servers
    // start.
    std::filesystem::create_directories(Served() / "endless");
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    struct Case {
        const char* what;
        std::string address;
        const char* reason;
    };
    const Case cases[] = {
        {"HTTP page of short lines", http->Address("http") + "endless", "100000 entries"},
        {"HTTP page of long lines", http->Address("http") + "endlesswide", "16 MB"},
        {"FTP listing", ftp->Address("ftp") + "endless/", "100000 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpConnection connection;
        connection.SetConnectionParam(c.address);
        // Only an FTP connection takes a directory part from the address. The HTTP cases pass an
        // empty string.
        const std::string dir = connection.GetConnectionProtocol() == InternetTransfer::kFtp ? connection.GetDirPart(c.address) : "";
        QElapsedTimer clock;
        clock.start();
        // GetDir only starts the command. Its 0 is checked separately from how the command ends,
        // which WaitForEndOfCommand reports.
        ASSERT_EQ(connection.GetDir(dir), 0);
        EXPECT_EQ(connection.WaitForEndOfCommand(), TransferState::ConnectionError);
        // The time from the request until the limit stops the listing is reported as a benchmark
        // figure in milliseconds.
        benchmarks::Figure(std::string("transfer, endless listing stopped at its limit: ") + c.what,
                           static_cast<double>(clock.elapsed()), "ms", 30000);
        EXPECT_EQ(CodeOf(connection.ErrorText()), 63) << connection.ErrorText();
        EXPECT_NE(connection.ErrorText().find(c.reason), std::string::npos) << connection.ErrorText();
        EXPECT_TRUE(testlog::LoggedWith(std::string("Listing longer than ") + c.reason)) << testlog::Whole();
        // A stopped listing must not leave its partial entries behind, and no more than
        // kMaxListingBytes may have been counted.
        EXPECT_TRUE(connection.Listing().empty());
        EXPECT_LE(connection.Size(), static_cast<int64_t>(InternetTransfer::kMaxListingBytes));
    }
}

TEST_F(Hostile, ADownloadPastMaxDownloadMBEndsWithNoFileLeft)
{
    // The limit of 2 MB sits between the 1 MB download that must pass and the 5 MB ones that must
    // be refused.
    StoreSetting(SettingKey::MaxDownloadMB, "2");
    {
        // Opening and closing the stream creates an empty huge.bin.
        std::ofstream sparse(Served() / "huge.bin", std::ios::binary);
    }
    // resize_file then extends it to 5u << 20 = 5,242,880 bytes without writing them.
    std::filesystem::resize_file(Served() / "huge.bin", 5u << 20);
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    struct Case {
        const char* what;
        std::string address;
        const char* remote;
        bool refused;
    };
    const Case cases[] = {
        {"HTTP, length announced", http->Address("http"), "big-5", true},
        {"HTTP, no length", http->Address("http"), "bigunsized-5", true},
        {"FTP", ftp->Address("ftp"), "huge.bin", true},
        {"HTTP within the limit", http->Address("http"), "big-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpConnection connection;
        connection.SetConnectionParam(c.address);
        // Every case downloads to the same big.txt, so each case must leave the folder empty for
        // the next one.
        const auto target = Downloads() / "big.txt";
        ASSERT_EQ(connection.GetFile(c.remote, target.string(), ""), 0);
        const TransferState last = connection.WaitForEndOfCommand();
        if (!c.refused) {
            EXPECT_EQ(last, TransferState::EndOfOperation) << connection.ErrorText();
            // The passing case must arrive whole: 1u << 20 = 1,048,576 bytes.
            EXPECT_EQ(std::filesystem::file_size(target), 1u << 20);
            std::filesystem::remove(target);
            continue;
        }
        EXPECT_EQ(last, TransferState::ConnectionError);
        EXPECT_EQ(connection.ErrorText(), "Error 63: File larger than MaxDownloadMB (2 MB): transfer stopped");
        EXPECT_TRUE(testlog::LoggedWith("File larger than MaxDownloadMB (2 MB)")) << testlog::Whole();
        // A refused download leaves no file at all, neither partial nor renamed.
        EXPECT_EQ(OtherFiles(Downloads()), std::vector<std::string>{});
        // 2 << 20 = 2,097,152 bytes is the 2 MB limit, so no more than the limit may be counted.
        EXPECT_LE(connection.Size(), 2 << 20);
    }
}

TEST_F(Hostile, ATricklingServerEndsAsATimeOut)
{
    // A time-out of 3 seconds keeps the test short. The check below allows 2,500 ms, half a second
    // of margin.
    StoreSetting(SettingKey::ConnectionTimeout, "3");
    // At ten bytes a second, 20,000 bytes would take 2,000 s, so the file can never finish before
    // the time-out.
    testfiles::WriteWholeFile(Served() / "slow.txt", Bytes(20000));
    START_SERVER(http, "http_server.py");
    // Two bytes at a time, ten bytes a second.
    START_SERVER(ftp, "ftp_server.py", QStringList{"--throttle", "10"});
    struct Case {
        const char* what;
        std::string address;
        const char* remote;
    };
    const Case cases[] = {
        {"HTTP, a byte every half second", http->Address("http"), "trickle.txt"},
        {"FTP data at ten bytes a second", ftp->Address("ftp"), "slow.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpConnection connection;
        connection.SetConnectionParam(c.address);
        // Both cases write to slow.txt in Downloads(), and each must leave nothing there.
        const auto target = Downloads() / "slow.txt";
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(connection.GetFile(c.remote, target.string(), ""), 0);
        EXPECT_EQ(connection.WaitForEndOfCommand(), TransferState::ConnectionError);
        // After the time-out of 3 s: not at once, and well before the default minute.
        EXPECT_GE(clock.elapsed(), 2500);
        benchmarks::Figure(std::string("transfer, too slow stopped: ") + c.what, static_cast<double>(clock.elapsed()),
                           "ms", 30000);
        EXPECT_GT(connection.Size(), 0) << "bytes did arrive: the inactivity check alone never fires";
        // The expected code is read with CodeOf, so only the number and the words "too slow" are
        // pinned, not the whole text.
        EXPECT_EQ(CodeOf(connection.ErrorText()), 28) << connection.ErrorText();
        EXPECT_NE(connection.ErrorText().find("too slow"), std::string::npos) << connection.ErrorText();
        EXPECT_EQ(OtherFiles(Downloads()), std::vector<std::string>{});
    }
}

}  // namespace
