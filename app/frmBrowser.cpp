#include "app/frmBrowser.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <limits>

#include "app/PictureFetch.h"
#include "core/LogList.h"
#include "core/RegularFile.h"
#include "core/Settings.h"
#include "platform/WindowPlacement.h"
#include "transfer/HttpFetch.h"
#include "transfer/TransferAddress.h"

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

// An address as the window shows it: without its password, hidden characters as escapes.
QString Shown(const std::string& address)
{
    return QString::fromStdString(EscapedText(transferaddress::Redacted(address)));
}

bool IsHtml(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "htm" || suffix == "html";
}

// The page view: what a page loads (pictures, style sheets, the page itself) is read only from
// the local page's own files, each a regular file within its cap; nothing for a page that
// came over the network. A refused resource gives an empty one, never nothing: the text
// document would then open the file itself. A picture refused or not decoded gives a
// placeholder picture: given no picture, the document's image handler opens the file itself by
// its raw name (an absolute path, or a name in the program's working folder).
class PageView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // The local page whose resources may be read; an empty address for none.
    void SetLocalPage(const QUrl& page)
    {
        mPage = page;
        mRefused.clear();
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const bool picture = type == QTextDocument::ImageResource;
        const QUrl url = name.isRelative() ? mPage.resolved(name) : name;
        if (mPage.isEmpty() || !url.isLocalFile() || mRefused.contains(url))
            return Refused(picture);
        const std::string path = url.toLocalFile().toStdString();
        const int64_t cap = picture ? frmBrowser::kMaxPictureBytes : frmBrowser::kMaxPageBytes;
        std::string bytes;
        std::string error;
        if (!ReadRegularFile(path, bytes, error, cap)) {
            // Told once: the document asks again at every layout.
            mRefused.insert(url);
            LogList().Log(path + ": " + error);
            return Refused(picture);
        }
        if (!picture)
            return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                              static_cast<int>(bytes.size()));
        if (image.isNull())
            return Refused(picture);
        // The document keeps its pictures as pixmaps (a page's background takes no image).
        return QPixmap::fromImage(image);
    }

private:
    // An empty resource, or for a picture the placeholder: an image, which the image handler
    // takes and a page's background does not.
    QVariant Refused(bool picture)
    {
        if (!picture)
            return QByteArray();
        if (mPlaceholder.isNull()) {
            mPlaceholder = style()->standardIcon(QStyle::SP_FileIcon, nullptr, this).pixmap(16, 16).toImage();
            if (mPlaceholder.isNull()) {
                mPlaceholder = QImage(16, 16, QImage::Format_RGB32);
                mPlaceholder.fill(Qt::lightGray);
            }
        }
        return mPlaceholder;
    }

    QUrl mPage;
    QSet<QUrl> mRefused;
    QImage mPlaceholder;
};

}  // namespace

frmBrowser& frmBrowser::Instance()
{
    // One browser window for the whole run.
    static frmBrowser* window = new frmBrowser();
    return *window;
}

frmBrowser::frmBrowser() : mFetch(new PictureFetch(this))
{
    setObjectName("frmBrowser");
    Browser = new PageView(this);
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

    // The loading text with its Cancel button, and the failure texts, in place of the page.
    mStatusPanel = new QWidget(this);
    lblStatus = new QLabel(mStatusPanel);
    lblStatus->setObjectName("lblStatus");
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setWordWrap(true);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdCancel = new QDialogButtonBox(QDialogButtonBox::Cancel, mStatusPanel);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setCenterButtons(true);
    connect(cmdCancel, &QDialogButtonBox::rejected, this, [this] {
        mFetch->Cancel();
        reject();
    });
    auto* panel = new QVBoxLayout(mStatusPanel);
    panel->addStretch(1);
    panel->addWidget(lblStatus);
    panel->addSpacing(12);
    panel->addWidget(cmdCancel);
    panel->addStretch(1);

    lblLoading = TextLabel("lblLoading", "Loading the picture ...");
    lblNoAnswer = TextLabel("lblNoAnswer", "The address does not answer.");
    lblNoFile = TextLabel("lblNoFile", "There is no picture file at this address.");
    lblServerRefused = TextLabel("lblServerRefused", "The server refused the picture (answer %1).");
    lblNotPicture = TextLabel("lblNotPicture", "The address does not give a picture.");
    lblNotShown = TextLabel("lblNotShown",
                            "This address is not shown: only http, https and file addresses are.");
    lblTooLarge = TextLabel("lblTooLarge", "This file is larger than %1 MB and is not shown.");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    layout->addWidget(mStatusPanel);
    ShowState(State::Page);
}

void frmBrowser::hideEvent(QHideEvent* event)
{
    // Closing the window ends a fetch that still runs.
    mFetch->Cancel();
    UnloadForm();
    QDialog::hideEvent(event);
}

QString frmBrowser::StatusText() const { return lblStatus->text(); }

void frmBrowser::ShowState(State state)
{
    mState = state;
    Browser->setVisible(state == State::Page);
    mStatusPanel->setVisible(state != State::Page);
    // Cancel while the picture loads, Close after a failure; either closes the window.
    cmdCancel->setVisible(state != State::Page);
    cmdCancel->setStandardButtons(state == State::Failed ? QDialogButtonBox::Close : QDialogButtonBox::Cancel);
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
        placement::BringToFront(this);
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
    // A hidden window that was shown before keeps its native window, which a hidden resize does
    // not reach: that window's old size would come back as a resize event and undo this one.
    if (QWindow* native = windowHandle(); native && !isVisible())
        native->resize(size());
}

void frmBrowser::Navigate(const std::string& address)
{
    mFetch->Cancel();
    if (!AllowedAddress(address)) {
        ShowFailure(lblNotShown, {}, address);
        return;
    }
    if (IsRemote(address)) {
        FetchPicture(address);
        return;
    }
    const QString path = LocalPath(address);
    const bool page = IsHtml(path);
    // A FIFO or a device in a file's place would hold the window for ever.
    if (std::error_code missing; std::filesystem::exists(path.toStdString(), missing)) {
        int64_t size = 0;
        std::string error;
        const int descriptor = OpenRegularFile(path.toStdString(), std::numeric_limits<int64_t>::max(), size, error);
        if (descriptor < 0) {
            LogList().Log(path.toStdString() + ": " + error);
            ShowFailure(lblNoFile, {}, address);
            return;
        }
        ::close(descriptor);
        const int64_t cap = page ? kMaxPageBytes : kMaxPictureBytes;
        if (size > cap) {
            LogList().Log(path.toStdString() + ": file too large (" + std::to_string(size) +
                          " bytes, at most " + std::to_string(cap) + ")");
            ShowFailure(lblTooLarge, QString::number(cap >> 20), address);
            return;
        }
    }
    if (page) {
        ShowState(State::Page);
        const QUrl source = QUrl::fromLocalFile(path);
        static_cast<PageView*>(Browser)->SetLocalPage(source);
        Browser->setSource(source);
        return;
    }
    FetchPicture(address[0] == '/' ? QUrl::fromLocalFile(path).toString().toStdString() : address);
}

void frmBrowser::FetchPicture(const std::string& address)
{
    static_cast<PageView*>(Browser)->SetLocalPage({});
    Browser->setHtml(QString());
    lblStatus->setText(lblLoading->text() + "\n\n" + Shown(address));
    ShowState(State::Loading);
    mFetch->Start(address, kFetchSeconds,
                  [this, address](const HttpFetchResult& fetched) { ShowFetched(address, fetched); });
}

void frmBrowser::ShowFetched(const std::string& address, const HttpFetchResult& fetched)
{
    QImage picture;
    if (fetched.ok && picture.loadFromData(reinterpret_cast<const uchar*>(fetched.body.data()),
                                           static_cast<int>(fetched.body.size()))) {
        Browser->document()->addResource(QTextDocument::ImageResource, kPictureResource, picture);
        Browser->setHtml(QString("<img src=\"%1\">").arg(kPictureResource.toString()));
        ShowState(State::Page);
        return;
    }
    if (fetched.ok && fetched.contentType.find("html") != std::string::npos) {
        // Shown as text and pictures of the page itself only: no scripts, nothing loaded further.
        Browser->setHtml(QString::fromUtf8(fetched.body.data(), static_cast<qsizetype>(fetched.body.size())));
        ShowState(State::Page);
        return;
    }
    if (fetched.ok)
        ShowFailure(lblNotPicture, {}, address);
    else if (fetched.status >= 300)
        ShowFailure(lblServerRefused, QString::number(fetched.status), address);
    else if (StartsWithNoCase(address, "file://"))
        ShowFailure(lblNoFile, {}, address);
    else
        ShowFailure(lblNoAnswer, {}, address);
}

void frmBrowser::ShowFailure(QLabel* text, const QString& detail, const std::string& address)
{
    static_cast<PageView*>(Browser)->SetLocalPage({});
    Browser->setHtml(QString());
    const QString sentence = detail.isEmpty() ? text->text() : text->text().arg(detail);
    lblStatus->setText(sentence + "\n\n" + Shown(address));
    ShowState(State::Failed);
}
