#include "app/frmBrowser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cctype>

#include "core/Hooks.h"
#include "core/Settings.h"
#include "transfer/HttpFetch.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr long kFetchSeconds = 30;
const QUrl kPictureResource("nimbrix-picture:image");

bool StartsWithNoCase(const std::string& text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool IsRemote(const std::string& address)
{
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

// A file address or a plain path as a local path.
QString LocalPath(const std::string& address)
{
    const QString text = QString::fromStdString(address);
    return StartsWithNoCase(address, "file://") ? QUrl(text).toLocalFile() : text;
}

bool IsHtml(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "htm" || suffix == "html";
}

}  // namespace

frmBrowser& frmBrowser::Instance()
{
    // One browser window for the whole run.
    static frmBrowser* window = new frmBrowser();
    return *window;
}

frmBrowser::frmBrowser()
{
    setObjectName("frmBrowser");
    Browser = new QTextBrowser(this);
    Browser->setObjectName("Browser");
    // Links are followed here, so that nothing but local pages and our fetches is opened.
    Browser->setOpenLinks(false);
    Browser->setOpenExternalLinks(false);
    connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isRelative() && url.path().isEmpty()) {
            Browser->scrollToAnchor(url.fragment());
            return;
        }
        const QUrl target = Browser->source().resolved(url);
        Navigate(target.isLocalFile() ? target.toLocalFile().toStdString() : target.toString().toStdString());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
}

void frmBrowser::hideEvent(QHideEvent* event)
{
    UnloadForm();
    QDialog::hideEvent(event);
}

bool frmBrowser::AllowedAddress(const std::string& address)
{
    return IsRemote(address) || StartsWithNoCase(address, "file://") || (!address.empty() && address[0] == '/');
}

void frmBrowser::ShowModal()
{
    if (isVisible())
        hide();
    LoadPage();
    exec();
}

void frmBrowser::ShowModeless()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    LoadPage();
    setModal(false);
    show();
}

void frmBrowser::LoadPage()
{
    LoadForm();
    const std::string address = Settings::Text(SettingKey::BrowserUrl);
    Navigate(address);
    setWindowTitle(QString::fromStdString(Settings::Text(SettingKey::BrowserCaption)));

    // Sizes in twips: the help page smaller, a picture larger. The window's inside is the
    // browser control.
    const bool help = address.find("NXItaHelp") != std::string::npos || address.find("NXEngHelp") != std::string::npos;
    const int width = help ? 8895 : 10895;
    const int height = help ? 5050 : 7150;
    resize(width / kTwipsPerPixel, height / kTwipsPerPixel);
}

void frmBrowser::Navigate(const std::string& address)
{
    if (!AllowedAddress(address)) {
        ShowRefused(address);
        return;
    }
    if (IsRemote(address)) {
        ShowFetched(address);
        return;
    }
    const QString path = LocalPath(address);
    if (IsHtml(path)) {
        Browser->setSource(QUrl::fromLocalFile(path));
        return;
    }
    ShowFetched(address[0] == '/' ? QUrl::fromLocalFile(path).toString().toStdString() : address);
}

void frmBrowser::ShowFetched(const std::string& address)
{
    Browser->setHtml(QString());
    const HttpFetchResult fetched = HttpFetch(address, kFetchSeconds, [] { hooks::ProcessPendingEvents(); });
    QImage picture;
    if (fetched.ok && picture.loadFromData(reinterpret_cast<const uchar*>(fetched.body.data()),
                                           static_cast<int>(fetched.body.size()))) {
        Browser->document()->addResource(QTextDocument::ImageResource, kPictureResource, picture);
        Browser->setHtml(QString("<img src=\"%1\">").arg(kPictureResource.toString()));
        return;
    }
    if (fetched.ok && fetched.contentType.find("html") != std::string::npos) {
        // Shown as text and pictures of the page itself only: no scripts, nothing loaded further.
        Browser->setHtml(QString::fromUtf8(fetched.body.data(), static_cast<qsizetype>(fetched.body.size())));
        return;
    }
    Browser->setPlainText(QString::fromStdString(address + "\n" + (fetched.ok ? "Not a picture" : fetched.error)));
}

void frmBrowser::ShowRefused(const std::string& address)
{
    Browser->setPlainText(QString::fromStdString("Address not shown (http, https or file only):\n" + address));
}
