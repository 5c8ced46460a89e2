#pragma once
// The browser window of the picture links and the help pages. It reads BrowserUrl and
// BrowserCaption from the settings when it loads. Local HTML is shown as it stands; a
// picture address (http, https or file) is fetched and shown as an image. No scripts run.

#include <QDialog>
#include <string>

#include "platform/Form.h"

class QTextBrowser;

class frmBrowser : public Form<QDialog> {
    Q_OBJECT
public:
    static frmBrowser& Instance();

    // A picture link: the window is loaded again and shown modally (an open help page is
    // closed first).
    void ShowModal();
    // The help page: shown without being modal; when already open it only comes to the front.
    void ShowModeless();
    // Reads BrowserUrl and BrowserCaption, sizes the window and shows the address.
    void LoadPage();

    // Whether an address may be shown: http, https, file or a local path.
    static bool AllowedAddress(const std::string& address);

    QTextBrowser* Browser;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    frmBrowser();
    void Navigate(const std::string& address);
    void ShowFetched(const std::string& address);
    void ShowRefused(const std::string& address);
};
