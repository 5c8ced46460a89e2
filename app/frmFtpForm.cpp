/*
 * Lists the files at a stored address, downloads the one the user picks into the meteo files
 * folder, then hands the saved file to a decoding callback. The constructor builds the widgets,
 * wires the transfer's StateChanged signal, the Download button and double-clicks on the list, and
 * calls Form_Load. Form_Load resolves the address and starts either an FTP listing or an HTTP page
 * fetch. Everything after that is driven by FtpConnection_StateChanged, which uses Tag as shared
 * state: "DIR" while the listing runs, "GET" once cmdDowload_Click has started a download. Entries
 * are kept in mNames and mAddresses in the same order as the rows of lstDirList, so one row index
 * selects both the name and the link.
 */
#include "app/frmFtpForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

#include "app/MainInputCommands.h"
#include "app/MainWindow.h"
#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/DatePattern.h"
#include "core/GenericUtility.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "scheduler/SchedulerPasswords.h"
#include "transfer/InternetTransfer.h"
#include "transfer/ListingParser.h"
#include "transfer/TransferAddress.h"

frmFtpForm::frmFtpForm(QWidget* parent)
    : Form(parent), mDatabase(std::make_unique<DBUtility>()), mLog(std::make_unique<LogList>())
{
    setObjectName("frmFtpForm");
    setWindowTitle("File Transfer Protocol (FTP)");
    setModal(true);
    // Form_Load runs at the end of the constructor and reads the URLAddress table through this
    // connection, so the connection has to be open before it.
    mDatabase->ConnectDatabase(DBUtility::DefaultDatabasePath());

    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* grid = new QGridLayout(Frame1);
    lblUrl = new QLabel("URL", Frame1);
    lblUrl->setObjectName("lblUrl");
    lblUrl->setTextFormat(Qt::PlainText);
    grid->addWidget(lblUrl, 0, 0, 1, 2);
    txtConnection = new QLineEdit(Frame1);
    txtConnection->setObjectName("txtConnection");
    txtConnection->setReadOnly(true);
    grid->addWidget(txtConnection, 1, 0, 1, 2);
    lstDirList = new QListWidget(Frame1);
    lstDirList->setObjectName("lstDirList");
    lstDirList->setMinimumSize(520, 260);
    lstDirList->setUniformItemSizes(true);
    grid->addWidget(lstDirList, 2, 0, 1, 2);
    prgGlobalView = new QProgressBar(Frame1);
    prgGlobalView->setObjectName("prgGlobalView");
    prgGlobalView->setTextVisible(false);
    grid->addWidget(prgGlobalView, 3, 0, 1, 2);
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout();
    cmdDowload = new QPushButton("Download", this);
    cmdDowload->setObjectName("cmdDowload");
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    buttons->addStretch();
    buttons->addWidget(cmdDowload);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    // RefusalText and the completed-listing branch read these labels back through text(), so
    // txtConnection shows whatever caption a label holds when that text is needed.
    lblNoFileChosen = TextLabel("lblNoFileChosen", "No file chosen");
    lblNameClimbs = TextLabel("lblNameClimbs", "Name refused: it climbs out of the folder");
    lblNameOtherFolder = TextLabel("lblNameOtherFolder", "Name refused: it names another folder");
    lblNameColon =
        TextLabel("lblNameColon", "Name refused: it holds a colon (a drive or stream name)");
    lblNameHidden =
        TextLabel("lblNameHidden", "Name refused: it holds control or hidden characters");
    lblNameTooLong = TextLabel("lblNameTooLong", "Name refused: longer than 200 bytes");
    lblNoFiles = TextLabel("lblNoFiles", "No files in this listing");

    // The form is this object's parent, so Qt deletes it together with the dialog; the
    // destructor's Cancel runs before that deletion.
    FtpConnection = new InternetTransfer(this);
    FtpConnection->setObjectName("FtpConnection");
    connect(FtpConnection, &InternetTransfer::StateChanged, this,
            [this](TransferState state) { FtpConnection_StateChanged(state); });
    connect(cmdDowload, &QPushButton::clicked, this, [this] { cmdDowload_Click(); });
    connect(lstDirList, &QListWidget::itemDoubleClicked, this, [this] { cmdDowload_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    // This default sets the main window's file name before decoding, then updates the menus and
    // status bar. The handler calls it only when it is set, so clearing it skips decoding.
    DecodeDownloaded = [](const std::string& path) {
        MainWindow& main = MainWindow::Instance();
        main.SetFileName(path);
        main.Input().DecodeMeteoFile();
        main.CheckForEnablingMenu();
        main.RefreshStatusBar();
    };
    // It is called after every connection above, so state changes from the transfer it starts
    // reach the handler.
    Form_Load();
}

frmFtpForm::~frmFtpForm()
{
    // Closing ends a running transfer; nothing is left under the file's name.
    FtpConnection->Cancel();
}

void frmFtpForm::Form_Load()
{
    LoadForm();
    // The language file does not caption buttons.
    cmdDowload->setText(QString::fromStdString(Say("Scarica", "Download")));
    cmdClose->setText(QString::fromStdString(Say("Chiudi", "Close")));
    // Download stays disabled until a listing produces entries, or a cut listing is shown after an
    // error.
    cmdDowload->setEnabled(false);
    txtConnection->setText(QString::fromStdString(Say("Attendere ...", "Waiting ...")));
    try {
        // UrlType holds the name of the key that holds the address.
        const std::string urlType = Settings::Text(SettingKey::UrlType);
        // The address comes from one of two sources. When UrlType names some other key, that key's
        // parameter value is the address. When UrlType equals the URL key's name, URL holds an
        // index into URLAddress and that row's Url field is used. For example, UrlType "URL" with
        // URL = 3 reads the row whose Index is 3. An empty UrlType gives an empty address.
        if (urlType != SettingName(SettingKey::URL)) {
            mAddress = urlType.empty() ? std::string() : GenericUtility().GetParameter(urlType);
        } else {
            const int64_t chosen = Settings::Whole(SettingKey::URL, -1, INT32_MAX);
            Recordset rows;
            mDatabase->OpenRecord("Select * from URLAddress where \"Index\" = ?", {chosen}, rows);
            // When no row matches, mAddress stays empty and goes through the usability check below
            // like any other value.
            mAddress = rows.EndOfFile() ? std::string() : rows.Field("Url").ToText();
        }
        // Usable passes its reason for refusing the address to the callback, so the user sees it
        // in a message box. The form then only shows the connection error, and no transfer starts.
        const std::optional<transferaddress::UsableAddress> address =
            transferaddress::ReadStoredAddress(mAddress).Usable([](const std::string& refusal) {
                hooks::Messages().Show(refusal, MsgBoxStyle::Exclamation);
            });
        if (!address) {
            ShowConnectionError();
            return;
        }
        // mListed is the address that is actually contacted, with the scheduler's stored password
        // revealed and date fields expanded for the current time; mAddress keeps the stored form.
        // lblUrl shows only a redacted, escaped copy of mListed.
        mListed = datepattern::ExpandNow(SchedulerPasswords::Instance().RevealAddress(*address));
        lblUrl->setText(QString::fromStdString(EscapedText(transferaddress::Redacted(mListed))));
        Tag = "DIR";
        // For FTP, the URL is the address part and the listing is requested for the folder part.
        // Anything else is fetched whole as a page, and its links become the entries.
        mFtp = transferaddress::IsFtpScheme(mListed);
        if (mFtp) {
            FtpConnection->SetURL(transferaddress::GetAddressPart(mListed));
            FtpConnection->Protocol = InternetTransfer::kFtp;
            FtpConnection->Execute(TransferRequest::Listing(transferaddress::GetDirPart(mListed, true)));
        } else {
            FtpConnection->SetURL(mListed);
            FtpConnection->Protocol = InternetTransfer::kHttp;
            FtpConnection->Execute(TransferRequest::Page());
        }
    } catch (const std::exception& error) {
        // The exception text is redacted before it is shown, like every other text here that may
        // carry the address.
        hooks::Messages().Show(transferaddress::Redacted(error.what()), MsgBoxStyle::Exclamation);
        cmdDowload->setEnabled(false);
        ShowConnectionError();
    }
}

void frmFtpForm::FtpConnection_StateChanged(TransferState state)
{
    // Intermediate states only change the caption; each received response also moves the bar one
    // step modulo 100 (for example 99 becomes 0), because the total size is not known.
    if (IsIntermediate(state)) {
        txtConnection->setText(QString::fromStdString(InternetTransfer::StateCaption(state)));
        if (state == TransferState::ResponseReceived)
            prgGlobalView->setValue((prgGlobalView->value() + 1) % 100);
        return;
    }
    if (state == TransferState::ConnectionError) {
        ShowConnectionError();
        // A listing cut at its limit shows the entries read.
        const bool cut = Tag == "DIR" && FtpConnection->Cut();
        if (cut)
            FillFromResponse();
        // While listing, Download is enabled only when the listing was cut and yielded rows. After
        // a failed download it is enabled whenever rows exist, so another file can be tried. The
        // list is enabled again because cmdDowload_Click disabled it.
        cmdDowload->setEnabled((Tag == "DIR" && !cut) ? false : lstDirList->count() > 0);
        lstDirList->setEnabled(true);
        // The transfer's own error number, never the server's last reply.
        std::string text =
            InternetTransfer::ErrorMessage(transferaddress::Redacted(FtpConnection->ErrorText()));
        mLog->Log(text);
        // For a listing cut after 100,000 entries, the message ends with "Listing cut: the first
        // 100000 entries are shown."
        if (cut) {
            txtConnection->setText(QString::fromStdString(Say("Elenco troncato", "Listing cut")));
            text.append(Say(". Elenco troncato: sono mostrate le prime ", ". Listing cut: the first ") +
                        std::to_string(lstDirList->count()) + Say(" voci.", " entries are shown."));
        }
        hooks::Messages().Show(text, MsgBoxStyle::Exclamation);
        return;
    }
    if (state != TransferState::ResponseCompleted)
        return;
    prgGlobalView->setMaximum(100);
    txtConnection->setText("Response Completed");
    // When the listing finishes empty, txtConnection shows lblNoFiles' text and Download stays
    // disabled.
    if (Tag == "DIR") {
        FillFromResponse();
        const bool listed = lstDirList->count() > 0;
        cmdDowload->setEnabled(listed);
        prgGlobalView->setValue(0);
        txtConnection->setText(listed ? QString::fromStdString(Say("Pronto", "Ready")) : lblNoFiles->text());
    } else if (Tag == "GET") {
        const std::string path = paths::MeteoFilesFolder() + mSelectedFile;
        hide();
        done(QDialog::Accepted);
        if (DecodeDownloaded)
            DecodeDownloaded(path);
    }
}

void frmFtpForm::ShowConnectionError()
{
    txtConnection->setText(QString::fromStdString(InternetTransfer::StateCaption(TransferState::ConnectionError)));
}

void frmFtpForm::FillFromResponse()
{
    // A page's links are parsed by the transfer itself. An FTP listing is read as raw text in
    // chunks until an empty chunk comes, so any text after the first chunk is still joined on.
    if (!mFtp) {
        FillList(FtpConnection->Links());
        return;
    }
    // The control holds the whole listing, at most kMaxListingBytes: it comes in one chunk.
    constexpr size_t kWhole = InternetTransfer::kMaxListingBytes;
    std::string names = FtpConnection->GetChunk(kWhole);
    for (std::string more; !(more = FtpConnection->GetChunk(kWhole)).empty();)
        names += more;
    FillFtpList(names);
}

// Names from a server are shown with their hidden characters as escapes (EscapedText); the
// name itself is kept for the download. A cut listing brings 100,000 entries: they go into the
// list at once, not one insertion each.
void frmFtpForm::AddEntries(std::vector<Entry> entries)
{
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(entries.size()));
    for (Entry& entry : entries) {
        // The escaped form is only displayed. The raw name and the link go into the parallel
        // vectors in the same order as the rows added below.
        shown.append(QString::fromStdString(EscapedText(entry.shown)));
        mNames.push_back(std::move(entry.name));
        mAddresses.push_back(std::move(entry.address));
    }
    // The rows are appended to any rows already there, and mNames grows by the same count, so row
    // indexes and names stay aligned.
    lstDirList->addItems(shown);
    // The last row is selected, so Download acts on a file without a click first.
    if (lstDirList->count() > 0)
        lstDirList->setCurrentRow(lstDirList->count() - 1);
}

void frmFtpForm::FillList(const listing::PageLinks& links)
{
    std::vector<Entry> entries;
    for (const listing::IndexEntry& entry : links.entries) {
        // Only names that IsFileEntry accepts are listed. A name with details is shown with two
        // spaces before them: name "a.txt" with details "12K" shows "a.txt  12K" but downloads
        // "a.txt".
        if (listing::IsFileEntry(entry.name))
            entries.push_back({entry.details.empty() ? entry.name : entry.name + "  " + entry.details, entry.name,
                               links.Address(entry)});
    }
    AddEntries(std::move(entries));
}

void frmFtpForm::FillFtpList(const std::string& names)
{
    std::vector<Entry> entries;
    for (const std::string& name : listing::GetFileList(names, true, {})) {
        if (listing::IsFileEntry(name))
            entries.push_back({name, name, {}});
    }
    AddEntries(std::move(entries));
}

QString frmFtpForm::RefusalText(transferaddress::NameFault fault) const
{
    switch (fault) {
    case transferaddress::NameFault::Climbs: return lblNameClimbs->text();
    case transferaddress::NameFault::OtherFolder: return lblNameOtherFolder->text();
    case transferaddress::NameFault::Colon: return lblNameColon->text();
    case transferaddress::NameFault::HiddenCharacters: return lblNameHidden->text();
    case transferaddress::NameFault::TooLong: return lblNameTooLong->text();
    case transferaddress::NameFault::Empty:
    // Empty and None both fall through to the "No file chosen" text.
    case transferaddress::NameFault::None: break;
    }
    return lblNoFileChosen->text();
}

void frmFtpForm::cmdDowload_Click()
{
    const int row = lstDirList->currentRow();
    // The row is checked against mNames rather than the list count, so a row without a stored name
    // counts as no choice.
    if (row < 0 || static_cast<size_t>(row) >= mNames.size()) {
        mLog->Log("No file chosen");
        txtConnection->setText(lblNoFileChosen->text());
        return;
    }
    // The name itself: an FTP line's blanks and all, an index page's linked name.
    const std::string remote = mNames[static_cast<size_t>(row)];
    const std::string linked = mAddresses[static_cast<size_t>(row)];
    // The name becomes part of a local path under the meteo files folder, so it is checked before
    // anything is written. A refused name is logged raw and its reason is shown.
    if (const transferaddress::NameFault fault = transferaddress::LocalNameFault(remote);
        fault != transferaddress::NameFault::None) {
        mLog->Log("Refused file name from the listing: " + remote);
        txtConnection->setText(RefusalText(fault));
        return;
    }
    mSelectedFile = remote;
    // A name without a dot is saved locally with ".txt" added, so "REPORT" is stored as
    // "REPORT.txt" while "REPORT" is still requested. The handler uses mSelectedFile again to
    // build the decoding path.
    if (mSelectedFile.find('.') == std::string::npos)
        mSelectedFile += ".txt";
    std::error_code error;
    // The error_code overload keeps an existing or uncreatable folder from throwing here.
    std::filesystem::create_directories(paths::MeteoFilesFolder(), error);
    // Tag is set before Execute so that completion is handled as a download. The list and button
    // are disabled so no second pick can start during it.
    Tag = "GET";
    cmdDowload->setEnabled(false);
    lstDirList->setEnabled(false);
    try {
        if (mFtp) {
            // The name escaped again, in the listed folder.
            const std::string encoded = transferaddress::PercentEncoded(remote);
            FtpConnection->Execute(TransferRequest::Download(transferaddress::FilePathInFolder(mListed, encoded),
                                                             paths::MeteoFilesFolder() + mSelectedFile));
        } else {
            // Where the page's link leads.
            FtpConnection->SetURL(linked);
            FtpConnection->Execute(TransferRequest::Download(remote, paths::MeteoFilesFolder() + mSelectedFile));
        }
    } catch (const std::exception& failure) {
        // If the download cannot start, the controls are enabled again so another pick is
        // possible.
        cmdDowload->setEnabled(true);
        lstDirList->setEnabled(true);
        mLog->Log(transferaddress::Redacted(failure.what()));
        ShowConnectionError();
    }
}
