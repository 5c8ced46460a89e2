// The browser window: help pages in both languages, the window sizes, and picture addresses
// (a file, a loopback HTTP server, refused schemes).

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "app/frmBrowser.h"
#include "app/frmMain.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "support/Benchmark.h"
#include "support/LogText.h"
#include "support/TestFiles.h"
#include "support/qt/WindowTest.h"
#include "transfer/HttpFetch.h"

namespace {

using testsupport::StoreSetting;

const QUrl kPicture("nimbrix-picture:image");

QByteArray PngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers one HTTP request on a loopback port with a fixed response.
class OneShotServer {
public:
    explicit OneShotServer(std::string response) : mResponse(std::move(response))
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(mSocket, 1);
        socklen_t length = sizeof address;
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        mThread = std::thread([this] {
            const int client = ::accept(mSocket, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char chunk[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
                if (got <= 0)
                    break;
                request.append(chunk, static_cast<size_t>(got));
            }
            ::send(client, mResponse.data(), mResponse.size(), 0);
            ::close(client);
        });
    }
    ~OneShotServer()
    {
        ::shutdown(mSocket, SHUT_RDWR);
        ::close(mSocket);
        mThread.join();
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int port = 0;

private:
    std::string mResponse;
    int mSocket = -1;
    std::thread mThread;
};

// Takes connections (the system completes them) but never reads or answers.
class SilentServer {
public:
    SilentServer()
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(mSocket, 4);
        socklen_t length = sizeof address;
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(mSocket); }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int port = 0;

private:
    int mSocket = -1;
};

// A loopback port where nothing listens.
int ClosedPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

// Counts the turns the program gives pending events through its hook.
class CountingPendingEvents : public PendingEvents {
public:
    void Process() override { ++turns; }
    int turns = 0;
};

std::string HttpResponse(const std::string& status, const std::string& type, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Frees a reader stuck opening one of the FIFOs: after a grace of some seconds it opens their
// writing ends, which succeeds only while a reader waits, so that a regression fails the test
// (Fired) instead of hanging it. Code that refuses FIFOs never waits there.
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::vector<std::string> fifos)
        : mThread([this, fifos = std::move(fifos)] {
              std::unique_lock lock(mMutex);
              if (mWake.wait_for(lock, std::chrono::seconds(5), [this] { return mDone; }))
                  return;
              while (
                  !mWake.wait_for(lock, std::chrono::milliseconds(200), [this] { return mDone; })) {
                  for (const std::string& fifo : fifos) {
                      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                      if (writer >= 0) {
                          mFired = true;
                          ::close(writer);
                      }
                  }
              }
          })
    {}
    ~FifoWatchdog()
    {
        {
            std::lock_guard lock(mMutex);
            mDone = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    bool Fired() const { return mFired; }

private:
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mDone = false;
    std::atomic<bool> mFired = false;
    std::thread mThread;
};

std::string MakeFifo(const std::filesystem::path& path)
{
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    return path.string();
}

// A file of `size` bytes that takes no room on the disk.
std::string MakeSparse(const std::filesystem::path& path, int64_t size)
{
    testfiles::WriteWholeFile(path, "");
    std::filesystem::resize_file(path, static_cast<uintmax_t>(size));
    return path.string();
}

class BrowserTest : public testsupport::WindowTest {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        frmBrowser::Instance().hide();
        WindowTest::TearDown();
    }

    // Waits (up to a minute) until the window no longer loads.
    static void WaitForPicture()
    {
        QElapsedTimer waited;
        waited.start();
        while (frmBrowser::Instance().CurrentState() == frmBrowser::State::Loading && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_NE(frmBrowser::Instance().CurrentState(), frmBrowser::State::Loading);
    }

    static QSize PictureSize()
    {
        const QVariant resource = frmBrowser::Instance().Browser->document()->resource(QTextDocument::ImageResource, kPicture);
        return resource.value<QImage>().size();
    }
};

TEST_F(BrowserTest, HelpPageOfEachLanguage)
{
    struct Case {
        uint8_t language;
        const char* caption;
        const char* title;
        const char* words;
    };
    const Case cases[] = {
        {1, "Nimbrix Informations", "Nimbrix Informations", "Country Filter"},
        {0, "Informazioni su Nimbrix", "Informazioni su Nimbrix", "Filtro Nazioni"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TextUtility::Instance().SetLanguage(c.language);
        DiagnosticList().Clear();
        frmMain main;
        main.mnuInfo_Click();
        frmBrowser& browser = frmBrowser::Instance();
        EXPECT_TRUE(browser.isVisible());
        EXPECT_FALSE(browser.isModal());
        EXPECT_EQ(browser.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(browser.Browser->documentTitle().toStdString(), c.title);
        EXPECT_TRUE(browser.Browser->toPlainText().contains(c.words));
        EXPECT_EQ(browser.size(), QSize(8895 / 15, 5050 / 15));
        EXPECT_EQ(DiagnosticList().Count(), 0);  // the help page writes no log line
        // Each index link scrolls its heading into view: later headings lie further down.
        int previous = -1;
        for (const char* heading : {"#main", "#filters", "#start"}) {
            SCOPED_TRACE(heading);
            emit browser.Browser->anchorClicked(QUrl(heading));
            const int position = browser.Browser->verticalScrollBar()->value();
            EXPECT_GT(position, previous);
            previous = position;
        }
        browser.hide();
    }
}

TEST_F(BrowserTest, OpenHelpPageIsOnlyBroughtToTheFront)
{
    StoreSetting(SettingKey::BrowserUrl, paths::AppFolder() + "NXEngHelp.htm");
    StoreSetting(SettingKey::BrowserCaption, "Nimbrix Informations");
    frmBrowser& browser = frmBrowser::Instance();
    browser.ShowModeless();
    StoreSetting(SettingKey::BrowserUrl, paths::AppFolder() + "NXItaHelp.htm");
    browser.ShowModeless();
    EXPECT_EQ(browser.Browser->documentTitle(), "Nimbrix Informations");
}

TEST_F(BrowserTest, AddressesThatMayBeShown)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/sat.png", true}, {"HTTPS://example.org/sat.png", true},
        {"file:///tmp/sat.png", true},        {"/tmp/sat.png", true},
        {"ftp://example.org/sat.png", false}, {"javascript:alert(1)", false},
        {"data:image/png;base64,AAAA", false}, {"C:\\pictures\\sat.png", false},
        {"sat.png", false},                   {"", false},
    };
    for (const auto& [address, allowed] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(frmBrowser::AllowedAddress(address), allowed);
    }
}

TEST_F(BrowserTest, PicturesFromAFileAndOverHttp)
{
    frmBrowser& browser = frmBrowser::Instance();
    const QByteArray png = PngBytes(40, 30);
    const std::string file = paths::AppFolder() + "sat.png";
    testfiles::WriteWholeFile(file, png.toStdString());
    // The fetch runs beside the window: the program's pending-event hook is never used.
    CountingPendingEvents turns;
    hooks::SetPendingEvents(&turns);

    StoreSetting(SettingKey::BrowserUrl, "file://" + file);
    StoreSetting(SettingKey::BrowserCaption, "Satellite");
    browser.LoadPage();
    WaitForPicture();
    EXPECT_EQ(PictureSize(), QSize(40, 30));
    EXPECT_EQ(browser.CurrentState(), frmBrowser::State::Page);
    EXPECT_EQ(browser.windowTitle(), "Satellite");
    EXPECT_EQ(browser.size(), QSize(10895 / 15, 7150 / 15));

    StoreSetting(SettingKey::BrowserUrl, file);  // a plain path
    browser.LoadPage();
    WaitForPicture();
    EXPECT_EQ(PictureSize(), QSize(40, 30));
    {
        OneShotServer server(HttpResponse("200 OK", "image/png", PngBytes(20, 10).toStdString()));
        StoreSetting(SettingKey::BrowserUrl, server.Url("/sat.png"));
        browser.LoadPage();
        WaitForPicture();
        EXPECT_EQ(PictureSize(), QSize(20, 10));
    }
    EXPECT_EQ(turns.turns, 0);

    // An address with NXEngHelp in it takes the help page's size.
    StoreSetting(SettingKey::BrowserUrl, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/NXEngHelp.png");
    browser.LoadPage();
    EXPECT_EQ(browser.size(), QSize(8895 / 15, 5050 / 15));
    WaitForPicture();
}

// The window takes each page's size also when it was shown before at the other size: a picture
// loaded while the window is hidden after the help page (the old window's pending events are
// handled afterwards), a picture opened over the open help page, then the help page again.
TEST_F(BrowserTest, EachOpeningTakesItsPageSize)
{
    frmBrowser& browser = frmBrowser::Instance();
    const std::string help = paths::AppFolder() + "NXEngHelp.htm";
    const std::string picture = "file://" + paths::AppFolder() + "sat.png";
    testfiles::WriteWholeFile(paths::AppFolder() + "sat.png", PngBytes(40, 30).toStdString());
    const QSize helpSize(8895 / 15, 5050 / 15);
    const QSize pictureSize(10895 / 15, 7150 / 15);

    StoreSetting(SettingKey::BrowserUrl, help);
    browser.ShowModeless();
    browser.hide();
    StoreSetting(SettingKey::BrowserUrl, picture);
    browser.LoadPage();
    WaitForPicture();
    QTest::qWait(50);
    EXPECT_EQ(browser.size(), pictureSize);

    StoreSetting(SettingKey::BrowserUrl, help);
    browser.ShowModeless();
    QTest::qWait(50);
    EXPECT_EQ(browser.size(), helpSize);
    StoreSetting(SettingKey::BrowserUrl, picture);
    QSize shown;
    QTimer::singleShot(0, [&] {
        WaitForPicture();
        QTest::qWait(50);
        shown = browser.size();
        browser.reject();
    });
    browser.ShowModal();
    EXPECT_EQ(shown, pictureSize);

    StoreSetting(SettingKey::BrowserUrl, help);
    browser.ShowModeless();
    QTest::qWait(50);
    EXPECT_EQ(browser.size(), helpSize);
}

// What the window says when no picture comes, in the user's language, as plain text with the
// address on a line of its own.
TEST_F(BrowserTest, FailuresAreToldInTheLanguageOfTheUser)
{
    frmBrowser& browser = frmBrowser::Instance();
    struct Case {
        const char* name;
        std::string response;  // empty: nothing listens at the address
        std::string address;   // used when there is no server
        const char* english;
        const char* italian;
    };
    const std::string missingFile = "file://" + paths::AppFolder() + "missing.png";
    const Case cases[] = {
        {"server refuses", HttpResponse("404 Not Found", "text/plain", "gone"), "",
         "The server refused the picture (answer 404).",
         "Il server ha rifiutato l'immagine (risposta 404)."},
        {"not a picture", HttpResponse("200 OK", "application/octet-stream", "xyz"), "",
         "The address does not give a picture.", "L'indirizzo non restituisce un'immagine."},
        {"nothing listens", "", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/sat.png",
         "The address does not answer.", "L'indirizzo non risponde."},
        {"missing file", "", missingFile, "There is no picture file at this address.",
         "A questo indirizzo non c'e' nessun file di immagine."},
        {"scheme not shown", "", "ftp://127.0.0.1/sat.png",
         "This address is not shown: only http, https and file addresses are.",
         "Questo indirizzo non viene mostrato: solo indirizzi http, https e file."},
        {"page over its cap", "",
         MakeSparse(paths::AppFolder() + "huge.htm", frmBrowser::kMaxPageBytes + 1),
         "This file is larger than 16 MB and is not shown.",
         "Questo file supera 16 MB e non viene mostrato."},
        {"picture over its cap", "",
         "file://" + MakeSparse(paths::AppFolder() + "huge.png", frmBrowser::kMaxPictureBytes + 1),
         "This file is larger than 64 MB and is not shown.",
         "Questo file supera 64 MB e non viene mostrato."},
    };
    for (const uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        TextUtility::Instance().SetLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (language == 0 ? ", Italian" : ", English"));
            std::optional<OneShotServer> server;
            std::string address = c.address;
            if (!c.response.empty()) {
                server.emplace(c.response);
                address = server->Url("/sat.png");
            }
            StoreSetting(SettingKey::BrowserUrl, address);
            browser.LoadPage();
            WaitForPicture();
            EXPECT_EQ(browser.CurrentState(), frmBrowser::State::Failed);
            const std::string expected = std::string(language == 0 ? c.italian : c.english) + "\n\n" + address;
            EXPECT_EQ(browser.StatusText().toStdString(), expected);
            EXPECT_EQ(browser.lblStatus->textFormat(), Qt::PlainText);
            EXPECT_FALSE(browser.Browser->isVisibleTo(&browser));
            EXPECT_TRUE(browser.cmdCancel->isVisibleTo(&browser));
            ASSERT_NE(browser.cmdCancel->button(QDialogButtonBox::Close), nullptr);
            EXPECT_TRUE(browser.cmdCancel->button(QDialogButtonBox::Close)->isVisibleTo(&browser));
        }
    }
}

// An address is shown without its password, with the characters that turn text around as
// escapes.
TEST_F(BrowserTest, AddressesAreShownWithoutPasswordsOrHiddenCharacters)
{
    frmBrowser& browser = frmBrowser::Instance();
    const std::string port = std::to_string(ClosedPort());
    const std::pair<std::string, std::string> cases[] = {
        {"ftp://wxuser:S4cr3t#probe@127.0.0.1/bidi\xE2\x80\xAEgnp.exe", "ftp://127.0.0.1/bidi\\u202Egnp.exe"},
        {"http://wxuser:S4cr3t@127.0.0.1:" + port + "/sat\xC2\x9B.png", "http://127.0.0.1:" + port + "/sat\\u009B.png"},
    };
    for (const auto& [address, shown] : cases) {
        SCOPED_TRACE(shown);
        StoreSetting(SettingKey::BrowserUrl, address);
        browser.LoadPage();
        WaitForPicture();
        ASSERT_EQ(browser.CurrentState(), frmBrowser::State::Failed);
        const QString status = browser.StatusText();
        EXPECT_TRUE(status.endsWith("\n\n" + QString::fromStdString(shown))) << status.toStdString();
        EXPECT_FALSE(status.contains("S4cr3t"));
    }
    EXPECT_EQ(HttpFetch("gopher://wxuser:S4cr3t@127.0.0.1/x", 2).error, "Unsupported address: gopher://127.0.0.1/x");
}

// An address that never answers: the window is up at once with its loading text, the main
// window takes no command meanwhile, and Cancel closes the window and ends the fetch.
TEST_F(BrowserTest, ASilentAddressShowsLoadingAndCanBeCancelled)
{
    TextUtility::Instance().SetLanguage(0);
    SilentServer server;
    StoreSetting(SettingKey::PictureFile, 1, server.Url("/sat.png"));
    StoreSetting(SettingKey::PictureName, 1, "Satellite");
    frmMain main;
    main.Form_Load();
    main.show();
    frmBrowser& browser = frmBrowser::Instance();
    DiagnosticList().Clear();

    bool checked = false;
    QTimer::singleShot(200, [&] {
        checked = true;
        EXPECT_TRUE(browser.isVisible());
        EXPECT_TRUE(browser.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), &browser);
        EXPECT_EQ(browser.CurrentState(), frmBrowser::State::Loading);
        EXPECT_EQ(browser.StatusText().toStdString(),
                  "Caricamento dell'immagine in corso ...\n\n" + server.Url("/sat.png"));
        EXPECT_TRUE(browser.cmdCancel->isVisible());
        browser.cmdCancel->button(QDialogButtonBox::Cancel)->click();
    });
    QElapsedTimer opened;
    opened.start();
    main.mnuPicture_Click(1);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(browser.isVisible());
    // Cancelled at 200 ms: well before the fetch's own time-out of 30 s.
    benchmarks::Figure("picture window, cancelled fetch to its end", static_cast<double>(opened.elapsed()), "ms",
                       15000);
    // The one log line of a picture shown.
    ASSERT_EQ(DiagnosticList().Count(), 1);
    EXPECT_NE(DiagnosticList().Item(0).find("Browser: " + server.Url("/sat.png")), std::string::npos);
    // A cancelled fetch hands nothing back later.
    QTest::qWait(1500);
    EXPECT_EQ(browser.CurrentState(), frmBrowser::State::Loading);
    TextUtility::Instance().SetLanguage(1);
}

// Everything a local page loads is a regular file within its cap: a FIFO or an oversized file
// in a picture's or style sheet's place is left out with a log line naming it, and the page
// shows. A page that came over the network loads no local file at all.
TEST_F(BrowserTest, APageLoadsOnlyRegularFilesWithinTheirCaps)
{
    frmBrowser& browser = frmBrowser::Instance();
    const std::filesystem::path folder = paths::AppFolder() + "pages";
    std::filesystem::create_directories(folder);
    const std::string fifoPicture = MakeFifo(folder / "fifo.png");
    const std::string fifoStyle = MakeFifo(folder / "fifo.css");
    const std::string hugePicture =
        MakeSparse(folder / "huge.png", frmBrowser::kMaxPictureBytes + 1);
    testfiles::WriteWholeFile(folder / "sat.png", PngBytes(40, 30).toStdString());
    testfiles::WriteWholeFile(
        folder / "page2.htm",
        "<html><head><link rel=\"stylesheet\" type=\"text/css\" "
        "href=\"fifo.css\"></head><body><p>Local page</p>"
        "<img src=\"fifo.png\"><img src=\"huge.png\"><img src=\"sat.png\"></body></html>");
    FifoWatchdog watchdog({fifoPicture, fifoStyle});
    DiagnosticList().Clear();

    StoreSetting(SettingKey::BrowserUrl, (folder / "page2.htm").string());
    browser.LoadPage();
    browser.show();
    browser.Browser->document()->size();  // lays the page out: its pictures are loaded
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.CurrentState(), frmBrowser::State::Page);
    EXPECT_TRUE(browser.Browser->toPlainText().contains("Local page"));
    const QVariant shown =
        browser.Browser->document()->resource(QTextDocument::ImageResource, QUrl("sat.png"));
    EXPECT_EQ(shown.value<QPixmap>().size(), QSize(40, 30));
    EXPECT_EQ(testlog::LinesWith(fifoPicture),
              std::vector<std::string>{fifoPicture + ": not a regular file"});
    EXPECT_EQ(testlog::LinesWith(fifoStyle),
              std::vector<std::string>{fifoStyle + ": not a regular file"});
    EXPECT_EQ(testlog::LinesWith(hugePicture),
              std::vector<std::string>{hugePicture + ": file too large (" +
                                       std::to_string(frmBrowser::kMaxPictureBytes + 1) +
                                       " bytes, at most " +
                                       std::to_string(frmBrowser::kMaxPictureBytes) + ")"});

    // A page from a server names a local FIFO, absolutely and relatively.
    const std::string remote = "<html><body><p>Remote page</p><img src=\"file://" + fifoPicture +
                               "\"><img src=\"fifo.png\"></body></html>";
    OneShotServer server(HttpResponse("200 OK", "text/html", remote));
    StoreSetting(SettingKey::BrowserUrl, server.Url("/page.htm"));
    browser.LoadPage();
    WaitForPicture();
    browser.Browser->document()->size();
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.CurrentState(), frmBrowser::State::Page);
    EXPECT_TRUE(browser.Browser->toPlainText().contains("Remote page"));
    EXPECT_FALSE(watchdog.Fired()) << "a FIFO was opened for reading";
}

// A picture the page view refuses is a placeholder picture: nothing else opens the file by
// its name, whether the name is absolute or resolves in the program's working folder.
TEST_F(BrowserTest, ARefusedPictureIsAPlaceholderWhateverItsName)
{
    frmBrowser& browser = frmBrowser::Instance();
    const std::filesystem::path folder = paths::AppFolder() + "fifopages";
    std::filesystem::create_directories(folder);
    const std::string fifo = MakeFifo(folder / "fifo.png");
    struct Case {
        const char* form;
        std::string source;
        bool remote;    // the page comes from a server
        bool inFolder;  // the working folder is the page's
    };
    const Case cases[] = {
        {"absolute path in a local page", fifo, false, false},
        {"relative name, working folder the page's", "fifo.png", false, true},
        {"absolute path in a page from a server", fifo, true, false},
        {"relative name in a page from a server", "fifo.png", true, true},
    };
    const QString working = QDir::currentPath();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::string html =
            "<html><body><p>Some page</p><img src=\"" + c.source + "\"></body></html>";
        const std::string page = (folder / ("page" + std::to_string(++row) + ".htm")).string();
        testfiles::WriteWholeFile(page, html);
        FifoWatchdog watchdog({fifo});
        DiagnosticList().Clear();
        std::optional<OneShotServer> server;
        if (c.remote) {
            server.emplace(HttpResponse("200 OK", "text/html", html));
            StoreSetting(SettingKey::BrowserUrl, server->Url("/page.htm"));
        } else {
            StoreSetting(SettingKey::BrowserUrl, page);
        }
        if (c.inFolder)
            QDir::setCurrent(QString::fromStdString(folder.string()));
        browser.LoadPage();
        WaitForPicture();
        browser.show();
        browser.Browser->document()->size();  // lays the page out: its pictures are loaded
        QCoreApplication::processEvents();
        QDir::setCurrent(working);
        EXPECT_EQ(browser.CurrentState(), frmBrowser::State::Page);
        EXPECT_TRUE(browser.Browser->toPlainText().contains("Some page"));
        const QVariant shown = browser.Browser->document()->resource(
            QTextDocument::ImageResource, QUrl(QString::fromStdString(c.source)));
        EXPECT_FALSE(shown.value<QImage>().isNull() && shown.value<QPixmap>().isNull())
            << "no placeholder";
        // A local page tells the refusal once; a page from a server reads no local file at all.
        EXPECT_EQ(testlog::LinesWith(fifo).size(), c.remote ? 0u : 1u) << testlog::Whole();
        EXPECT_FALSE(watchdog.Fired()) << "the FIFO was opened for reading";
        browser.hide();
    }
}

TEST(HttpFetchTest, RefusesOtherSchemesAndRedirectsToFiles)
{
    EXPECT_FALSE(HttpFetch("ftp://127.0.0.1/x", 2).ok);
    // Asked to stop, a fetch from an address that never answers ends at once.
    {
        SilentServer silent;
        QElapsedTimer waited;
        waited.start();
        int asked = 0;
        const HttpFetchResult stopped = HttpFetch(silent.Url("/x"), 30, [&] { return ++asked < 3; });
        EXPECT_FALSE(stopped.ok);
        EXPECT_EQ(stopped.error, "Cancelled");
        EXPECT_EQ(asked, 3) << "not asked again once told to stop";
        // Well before the fetch's own time-out of 30 s.
        benchmarks::Figure("picture fetch, stopped to its end", static_cast<double>(waited.elapsed()), "ms", 15000);
    }
    EXPECT_FALSE(HttpFetch("gopher://127.0.0.1/x", 2).ok);
    OneShotServer server("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n"
                         "Connection: close\r\n\r\n");
    const HttpFetchResult redirected = HttpFetch(server.Url("/x"), 5);
    EXPECT_FALSE(redirected.ok);
    EXPECT_TRUE(redirected.body.empty());

    // A file address reads regular files only, within the picture cap.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path fifo = folder.filePath("fifo.png").toStdString();
    FifoWatchdog watchdog({MakeFifo(fifo)});
    const HttpFetchResult fromFifo = HttpFetch("file://" + fifo.string(), 5);
    EXPECT_FALSE(fromFifo.ok);
    EXPECT_EQ(fromFifo.error, "not a regular file");
    EXPECT_FALSE(watchdog.Fired()) << "the FIFO was opened for reading";
    const std::string huge =
        MakeSparse(folder.filePath("huge.png").toStdString(), kMaxPictureBytes + 1);
    const HttpFetchResult fromHuge = HttpFetch("file://" + huge, 5);
    EXPECT_FALSE(fromHuge.ok);
    EXPECT_TRUE(fromHuge.body.empty());
    EXPECT_EQ(fromHuge.error.rfind("file too large", 0), 0u) << fromHuge.error;
}

}  // namespace
