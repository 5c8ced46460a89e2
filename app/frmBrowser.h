#pragma once
// The browser window of the picture links and the help pages. It reads BrowserUrl and
// BrowserCaption from the settings when it loads. Local HTML is shown as it stands, with the
// local pictures and style sheets it names that are regular files within their caps; a
// picture address (http, https or file) is fetched and shown as an image. No scripts run.
//
// A picture is fetched while the window shows a loading text and a Cancel button; closing the
// window or Cancel ends the fetch. Failures and refused addresses are told in the window as
// plain text of the language files, with a Close button.

#include <QDialog>
#include <array>
#include <string>

#include "platform/Form.h"
#include "transfer/HttpFetch.h"

class PictureFetch;
class QDialogButtonBox;
class QLabel;
class QTextBrowser;
class QWidget;

class frmBrowser : public Form<QDialog> {
    Q_OBJECT
public:
    static frmBrowser& Instance();

    // A picture link: the window is loaded again and shown modally (an open help page is
    // closed first).
    void ShowModal();
    // The help page: shown without being modal; when already open it only comes to the front.
    void ShowModeless();
    // Reads BrowserUrl and BrowserCaption, sizes the window and shows the address (a picture
    // is fetched while the window shows it is loading).
    void LoadPage();

    // Local pages and style sheets larger than this are not shown: a help page is tens of KB,
    // and laying out much more text would hold the window for minutes. Pictures, local or
    // fetched, up to kMaxPictureBytes (a weather chart or satellite picture is a few MB).
    static constexpr int64_t kMaxPageBytes = 16LL * 1024 * 1024;
    static constexpr int64_t kMaxPictureBytes = ::kMaxPictureBytes;

    // Whether an address may be shown: http, https, file or a local path.
    static bool AllowedAddress(const std::string& address);

    // What the window shows: the page or picture, the loading text, or a failure text.
    enum class State { Page, Loading, Failed };
    State CurrentState() const { return mState; }
    QString StatusText() const;

    QTextBrowser* Browser;
    QLabel* lblStatus;
    QDialogButtonBox* cmdCancel;
    // Texts of the language files, shown through lblStatus.
    QLabel* lblLoading;
    QLabel* lblNoAnswer;
    QLabel* lblNoFile;
    QLabel* lblServerRefused;
    QLabel* lblNotPicture;
    QLabel* lblNotShown;
    QLabel* lblTooLarge;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    frmBrowser();
    void Navigate(const std::string& address);
    void FetchPicture(const std::string& address);
    void ShowFetched(const std::string& address, const HttpFetchResult& fetched);
    void ShowFailure(QLabel* text, const QString& detail, const std::string& address);
    void ShowState(State state);

    PictureFetch* mFetch;
    QWidget* mStatusPanel;
    State mState = State::Page;
};
