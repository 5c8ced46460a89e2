// The browser window: help pages in both languages, the window sizes, and picture addresses
// (a file, a loopback HTTP server, refused schemes).

#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "app/frmBrowser.h"
#include "app/frmMain.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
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

std::string HttpResponse(const std::string& status, const std::string& type, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

class BrowserTest : public testsupport::WindowTest {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        frmBrowser::Instance().hide();
        WindowTest::TearDown();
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

    StoreSetting(SettingKey::BrowserUrl, "file://" + file);
    StoreSetting(SettingKey::BrowserCaption, "Satellite");
    browser.LoadPage();
    EXPECT_EQ(PictureSize(), QSize(40, 30));
    EXPECT_EQ(browser.windowTitle(), "Satellite");
    EXPECT_EQ(browser.size(), QSize(10895 / 15, 7150 / 15));

    {
        OneShotServer server(HttpResponse("200 OK", "image/png", PngBytes(20, 10).toStdString()));
        StoreSetting(SettingKey::BrowserUrl, server.Url("/sat.png"));
        browser.LoadPage();
        EXPECT_EQ(PictureSize(), QSize(20, 10));
    }
    {
        OneShotServer server(HttpResponse("404 Not Found", "text/plain", "gone"));
        StoreSetting(SettingKey::BrowserUrl, server.Url("/gone.png"));
        browser.LoadPage();
        EXPECT_TRUE(browser.Browser->toPlainText().contains("HTTP 404"));
    }
    StoreSetting(SettingKey::BrowserUrl, "ftp://127.0.0.1/sat.png");
    browser.LoadPage();
    EXPECT_TRUE(browser.Browser->toPlainText().contains("Address not shown"));

    // An address with NXEngHelp in it takes the help page's size.
    StoreSetting(SettingKey::BrowserUrl, "http://127.0.0.1:1/NXEngHelp.png");
    browser.LoadPage();
    EXPECT_EQ(browser.size(), QSize(8895 / 15, 5050 / 15));
}

TEST(HttpFetchTest, RefusesOtherSchemesAndRedirectsToFiles)
{
    EXPECT_FALSE(HttpFetch("ftp://127.0.0.1/x", 2).ok);
    EXPECT_FALSE(HttpFetch("gopher://127.0.0.1/x", 2).ok);
    OneShotServer server("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n"
                         "Connection: close\r\n\r\n");
    const HttpFetchResult redirected = HttpFetch(server.Url("/x"), 5);
    EXPECT_FALSE(redirected.ok);
    EXPECT_TRUE(redirected.body.empty());
}

}  // namespace
