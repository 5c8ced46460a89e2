/*
 * Keeps the names and addresses of the picture links in two five-slot arrays loaded from the
 * settings, and shows them on the main window's items mnuPicture1-5. Open and OpenHelp store an
 * address and a caption in the settings, which the browser window reads when it loads, and then
 * show it. EditName and EditUrl ask through the main window's input box. They write each answer to
 * both the array and the settings, and EditName goes on to EditUrl.
 */
#include "app/PictureLinks.h"

#include <QAction>

#include "app/MainWindow.h"
#include "app/frmBrowser.h"
#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/Settings.h"
#include "transfer/TransferAddress.h"

namespace {

// The item is looked up by object name, so picture 3 gives mnuPicture3.
QAction* PictureItem(MainWindow& main, int picture)
{
    return main.MenuItem(QString("mnuPicture%1").arg(picture));
}

}  // namespace

PictureLinks::PictureLinks(MainWindow& main) : mMain(main) {}

void PictureLinks::Load()
{
    for (int n = 1; n <= kCount; ++n) {
        // Slot n-1 holds picture n, while the settings are numbered from 1.
        mPictureName[static_cast<size_t>(n - 1)] = Settings::Text(SettingKey::PictureName, n);
        mPictureFile[static_cast<size_t>(n - 1)] = Settings::Text(SettingKey::PictureFile, n);
    }
}

void PictureLinks::HideItems()
{
    for (int n = 1; n <= kCount; ++n)
        PictureItem(mMain, n)->setVisible(false);
    mMain.MenuItem("mnuSeparator")->setVisible(false);
}

void PictureLinks::ShowNamedItems()
{
    for (int n = 1; n <= kCount; ++n) {
        if (!Name(n).empty()) {
            PictureItem(mMain, n)->setVisible(true);
            // The separator shows once any picture has a name; with every name empty it stays as
            // HideItems left it.
            mMain.MenuItem("mnuSeparator")->setVisible(true);
        }
    }
}

void PictureLinks::CaptionItems()
{
    for (int n = 1; n <= kCount; ++n)
        PictureItem(mMain, n)->setText(QString("[%1] ").arg(n) + QString::fromStdString(Name(n)));
}

void PictureLinks::Open(int picture)
{
    // The stored setting is read, not mPictureFile, so the browser gets what is in the settings.
    const std::string address = Settings::Text(SettingKey::PictureFile, picture);
    if (address.empty()) {
        hooks::Messages().Show(Say("Url non definita", "Undefined Url"), MsgBoxStyle::Information);
        return;
    }
    // The browser takes its address and caption from these two settings when it loads, so both are
    // stored before ShowModal.
    Settings::Store(SettingKey::BrowserUrl, address);
    Settings::Store(SettingKey::BrowserCaption, Name(picture));
    frmBrowser::Instance().ShowModal();
    // The log gets the address through Redacted, without its password.
    mMain.Log().Log("Browser: " + transferaddress::Redacted(address));
}

void PictureLinks::EditName(int picture)
{
    const QString prompt =
        Italian() ? QString("Inserire il nuovo Nome della Picture (%1).").arg(picture)
                  : QString("Insert new Picture (%1) Name.").arg(picture);
    // Cancel keeps the stored name and address.
    const std::optional<std::string> typed =
        mMain.AskText("Picture Name", prompt, QString::fromStdString(Name(picture)));
    if (!typed)
        return;
    const std::string& answer = *typed;
    QAction* item = mMain.MenuItem(QString("mnuPicture%1").arg(picture));
    // An emptied name hides its item, but the caption and settings still take the empty name.
    item->setVisible(!answer.empty());
    item->setText(QString("[%1] ").arg(picture) + QString::fromStdString(answer));
    mPictureName[static_cast<size_t>(picture - 1)] = answer;
    Settings::Store(SettingKey::PictureName, picture, answer);
    // Clearing a name skips the address prompt and leaves the stored address in place.
    if (!answer.empty())
        EditUrl(picture);
}

void PictureLinks::EditUrl(int picture)
{
    const QString prompt =
        Italian() ? QString("Inserire il nuovo Indirizzo Url della Picture (%1).").arg(picture)
                  : QString("Insert new Picture (%1) Url Address.").arg(picture);
    const std::optional<std::string> typed =
        mMain.AskText("Picture Url Address", prompt, QString::fromStdString(File(picture)));
    if (!typed)
        return;
    const std::string& answer = *typed;
    mPictureFile[static_cast<size_t>(picture - 1)] = answer;
    Settings::Store(SettingKey::PictureFile, picture, answer);
}

void PictureLinks::OpenHelp()
{
    if (Italian()) {
        Settings::Store(SettingKey::BrowserUrl, paths::AppFolder() + "NXItaHelp.htm");
        Settings::Store(SettingKey::BrowserCaption, "Informazioni su Nimbrix");
    } else {
        Settings::Store(SettingKey::BrowserUrl, paths::AppFolder() + "NXEngHelp.htm");
        Settings::Store(SettingKey::BrowserCaption, "Nimbrix Informations");
    }
    // Unlike Open, which waits in ShowModal, this returns at once.
    frmBrowser::Instance().ShowModeless();
}
