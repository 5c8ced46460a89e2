#pragma once
// The listing browser: fetches the directory-index page at the address that UrlType names
// (a settings key, or "URL" for the chosen stored address), lists the files it links to, fetches the
// picked file into MeteoFiles/, closes and has the file decoded. An ftp:// or ftps:// address
// is listed with the FTP listing instead, one line per file. Transfers end after
// ConnectionTimeout seconds without data.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Form.h"
#include "transfer/ListingParser.h"
#include "transfer/TransferAddress.h"
#include "transfer/TransferState.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class DBUtility;
class InternetTransfer;
class LogList;

class frmFtpForm : public Form<QDialog> {
    Q_OBJECT

public:
    explicit frmFtpForm(QWidget* parent = nullptr);
    ~frmFtpForm() override;

    // Adds the file entries of an index page (listing::ReadPage, read off the window's thread)
    // to lstDirList, each its linked name and the texts after the link when there are any, and
    // selects the last; each is fetched from the address its link leads to.
    void FillList(const listing::PageLinks& links);
    // Adds the file names of an FTP listing (bare names, folders ending in "/") and selects
    // the last. Both show hidden characters of the names as escapes (EscapedText); a listing
    // cut at its limit shows the entries read and says so.
    void FillFtpList(const std::string& names);
    void cmdDowload_Click();
    void FtpConnection_StateChanged(TransferState state);

    // Decodes a fetched file; the main window's decoding unless a test sets it.
    std::function<void(const std::string& path)> DecodeDownloaded;

    QGroupBox* Frame1 = nullptr;
    QLabel* lblUrl = nullptr;
    QLineEdit* txtConnection = nullptr;
    QListWidget* lstDirList = nullptr;
    QPushButton* cmdDowload = nullptr;
    QPushButton* cmdClose = nullptr;
    QProgressBar* prgGlobalView = nullptr;
    InternetTransfer* FtpConnection = nullptr;
    // Texts of the language files, shown in txtConnection when a download cannot start.
    QLabel* lblNoFileChosen = nullptr;
    QLabel* lblNameClimbs = nullptr;
    QLabel* lblNameOtherFolder = nullptr;
    QLabel* lblNameColon = nullptr;
    QLabel* lblNameHidden = nullptr;
    QLabel* lblNameTooLong = nullptr;
    // Shown in txtConnection when a listing holds no file.
    QLabel* lblNoFiles = nullptr;

    const std::string& Address() const { return mAddress; }
    const std::string& SelectedFile() const { return mSelectedFile; }
    // The name a listed entry stands for (row of lstDirList).
    const std::string& EntryName(int row) const { return mNames.at(static_cast<size_t>(row)); }
    QString Tag;

private:
    void Form_Load();
    void FillFromResponse();
    // The connection state after a failure, in the user's language.
    void ShowConnectionError();
    // Each entry as shown, the name it stands for and, for a page, the address it is fetched
    // from.
    struct Entry {
        std::string shown;
        std::string name;
        std::string address;
    };
    void AddEntries(std::vector<Entry> entries);
    // Why a name from the listing is not fetched, as txtConnection says it.
    QString RefusalText(transferaddress::NameFault fault) const;

    std::unique_ptr<DBUtility> mDatabase;
    std::unique_ptr<LogList> mLog;
    std::string mAddress;
    // mAddress with its keyring password put back and its date fields expanded: the listed
    // folder's address.
    std::string mListed;
    std::string mSelectedFile;
    std::vector<std::string> mNames;      // the name of each entry of lstDirList
    std::vector<std::string> mAddresses;  // where each entry of a page is fetched from
    bool mFtp = false;
};
