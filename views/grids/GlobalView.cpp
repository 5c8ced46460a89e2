#include "views/grids/GlobalView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "platform/MainWindowLink.h"
#include "platform/WindowPlacement.h"
#include "views/grids/GridExporter.h"
#include "views/grids/GridState.h"
#include "views/grids/GridTableModel.h"
#include "views/grids/frmMetarGlobalView.h"
#include "views/grids/frmSynopGlobalView.h"

namespace {

constexpr int kTwipsPerPixel = 15;

std::array<QPointer<GlobalView>, 2>& OpenWindows()
{
    static std::array<QPointer<GlobalView>, 2> windows;
    return windows;
}

size_t Slot(results::TableKind kind) { return kind == results::TableKind::Synop ? 0 : 1; }

// The topmost selected row, -1 without a selection.
int FirstSelectedRow(const QItemSelectionModel& selection)
{
    const QModelIndexList selected = selection.selectedRows();
    if (selected.isEmpty())
        return -1;
    int first = selected.front().row();
    for (const QModelIndex& index : selected)
        first = std::min(first, index.row());
    return first;
}

}  // namespace

GlobalView* GlobalView::Open(results::TableKind kind)
{
    if (GlobalView* open = OpenWindow(kind)) {
        placement::BringToFront(open);
        return open;
    }
    GlobalView* window = kind == results::TableKind::Synop
                             ? static_cast<GlobalView*>(new frmSynopGlobalView())
                             : static_cast<GlobalView*>(new frmMetarGlobalView());
    OpenWindows()[Slot(kind)] = window;
    window->Form_Load();
    return window;
}

GlobalView* GlobalView::OpenWindow(results::TableKind kind) { return OpenWindows()[Slot(kind)].data(); }

GlobalView::GlobalView(results::TableKind kind)
    : mDesign(GridDesign::Of(kind)),
      mState(GridState::Of(kind)),
      mLog(std::make_unique<LogList>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(mDesign.formName);
    // Captions are set by code in the language in force; the window reads no language file.
    setProperty("ownCaptions", true);
    BuildControls();
    // A run that changes the table under the open grid refills it: the list's rows are
    // indexes into the table as it was.
    mListener = results::Subscribe([this](results::TableKind changed) {
        if (changed == mDesign.kind && mFilled && Tag != "NOREFRESH")
            RefreshGrid();
    });
}

GlobalView::~GlobalView()
{
    results::Unsubscribe(mListener);
    MainWindowLink::Get().ReleaseInputMenu(this);
}

results::TableKind GlobalView::Kind() const { return mDesign.kind; }

void GlobalView::BuildControls()
{
    // A small screen gets a smaller window, with room for the frame and the title bar.
    resize(placement::WithinScreen(this, QSize(1000, 560)));
    auto* layout = new QVBoxLayout(this);

    mModel = new GridTableModel(mDesign.kind, this);
    lstGlobal = new QTableView(this);
    lstGlobal->setObjectName("lstGlobal");
    lstGlobal->setModel(mModel);
    lstGlobal->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstGlobal->setSelectionMode(QAbstractItemView::SingleSelection);
    lstGlobal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstGlobal->setWordWrap(false);
    // Tab leaves the list for the window's other controls; the arrow keys move between cells.
    lstGlobal->setTabKeyNavigation(false);
    lstGlobal->setSortingEnabled(false);
    lstGlobal->verticalHeader()->hide();
    lstGlobal->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lstGlobal->verticalHeader()->setDefaultSectionSize(lstGlobal->fontMetrics().height() + 4);
    lstGlobal->horizontalHeader()->setSectionsClickable(true);
    lstGlobal->horizontalHeader()->setHighlightSections(false);
    connect(lstGlobal->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { lstGlobal_ColumnClick(column); });
    connect(lstGlobal, &QTableView::clicked, this, [this] { lstGlobal_Click(); });
    connect(lstGlobal, &QTableView::doubleClicked, this, [this] { lstGlobal_DblClick(); });
    // Keys: Enter opens the row's sheet, Ctrl+Space sorts by the current cell's column.
    lstGlobal->installEventFilter(this);
    layout->addWidget(lstGlobal, 1);

    auto* progress = new QHBoxLayout();
    prgGlobalView = new QProgressBar(this);
    prgGlobalView->setObjectName("prgGlobalView");
    prgGlobalView->setTextVisible(false);
    prgGlobalView->hide();
    lblProgr = new QLabel(this);
    lblProgr->setObjectName("lblProgr");
    progress->addWidget(lblProgr);
    progress->addWidget(prgGlobalView, 1);
    layout->addLayout(progress);

    auto* controls = new QHBoxLayout();
    lblCountry = new QLabel(this);
    lblCountry->setObjectName("lblCountry");
    cmbCountry = new QComboBox(this);
    cmbCountry->setObjectName("cmbCountry");
    cmbCountry->setEditable(true);
    cmbCountry->setInsertPolicy(QComboBox::NoInsert);
    cmbCountry->setMinimumWidth(180);
    // The label's access key reaches the combo.
    lblCountry->setBuddy(cmbCountry);
    // A choice from the list refreshes; typing into the text does not.
    connect(cmbCountry, &QComboBox::activated, this, [this](int item) { cmbCountry_Click(item); });
    controls->addWidget(lblCountry);
    controls->addWidget(cmbCountry);
    controls->addSpacing(12);
    // Two rows, so that the window fits a small screen (the list scrolls): the country and the
    // quadrant boxes, then the other filter boxes, the units box and the buttons.
    auto* commands = new QHBoxLayout();
    constexpr size_t kQuadrantBoxes = 4;
    for (size_t index = 0; index < mDesign.filterCaptions.size(); ++index) {
        auto* box = new QCheckBox(mDesign.filterCaptions[index], this);
        box->setObjectName(QString("chkFilter(%1)").arg(index));
        const int boxIndex = static_cast<int>(index);
        // Ticking in code runs the handler as a click does.
        connect(box, &QCheckBox::toggled, this, [this, boxIndex] { chkFilter_Click(boxIndex); });
        chkFilter.push_back(box);
        (index < kQuadrantBoxes ? controls : commands)->addWidget(box);
    }
    controls->addStretch(1);
    layout->addLayout(controls);

    commands->addSpacing(12);
    chkUnits = new QCheckBox("&Units", this);
    chkUnits->setObjectName("chkUnits");
    connect(chkUnits, &QCheckBox::clicked, this, [this] { chkUnits_Click(); });
    commands->addWidget(chkUnits);
    commands->addStretch(1);
    cmdExport = new QPushButton("Ex&port", this);
    cmdExport->setObjectName("cmdExport");
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    commands->addWidget(cmdExport);
    commands->addWidget(cmdClose);
    layout->addLayout(commands);

    // Tab goes from the list through the controls row by row, left to right, and from Close back
    // to the list.
    std::vector<QWidget*> order = {lstGlobal, cmbCountry};
    order.insert(order.end(), chkFilter.begin(), chkFilter.end());
    order.insert(order.end(), {chkUnits, cmdExport, cmdClose});
    for (size_t index = 1; index < order.size(); ++index)
        setTabOrder(order[index - 1], order[index]);

    TimerToolTips = new QTimer(this);
    TimerToolTips->setObjectName("TimerToolTips");
    TimerToolTips->setInterval(3000);
    TimerToolTips->setSingleShot(true);
    connect(TimerToolTips, &QTimer::timeout, this, [this] { TimerToolTips_Timer(); });
}

void GlobalView::Form_Load()
{
    Tag = "NOREFRESH";
    RegisterForm();

    const std::string units = Settings::Text(SettingKey::UnitsOnGlobalView);
    double number = runtime::RoundHalfEven(runtime::LeadingNumber(units));
    mState.ShowUnits = number >= -32768 && number <= 32767 ? static_cast<int>(number) : 1;
    if (mState.ShowUnits == 1 || mState.ShowUnits == 0) {
        chkUnits->setChecked(mState.ShowUnits == 1);
        chkUnits_Click();
    }

    MainWindowLink& main = MainWindowLink::Get();
    RefreshCaptions();
    setWindowTitle(QString::fromUtf8(Italian() ? "Caricamento Dati ..." : "Loading ..."));
    main.HoldInputMenu(this);

    cmbCountry->addItem("*");
    mState.ApplyStoredMask(*mLog);
    ShowColumns();

    if (main.SchedulingStarted())
        showMinimized();
    else
        show();
    mModel->FillAllItem("         ");

    for (size_t index = 0; index < chkFilter.size(); ++index) {
        if (chkFilter[index]->isChecked())
            chkFilter_Click(static_cast<int>(index));
        else
            chkFilter[index]->setChecked(true);
    }
    cmbCountry->setEditText(QString::fromStdString(mState.SelectedCountry));
    repaint();
    RefreshGrid();
    Tag = "";
}

void GlobalView::ShowColumns()
{
    mModel->SetColumns(mState, mState.VisibleEntries());
    // The widths fit a font of 5 pixels a character; a wider font widens them alike.
    const double scale = std::max(1.0, lstGlobal->fontMetrics().averageCharWidth() / 5.0);
    QHeaderView* header = lstGlobal->horizontalHeader();
    // A column is never narrower than its caption in the header's font, with the margins and
    // the sort indicator that a click on it shows.
    header->setSortIndicatorShown(true);
    const std::vector<int>& entries = mModel->Entries();
    for (size_t column = 0; column < entries.size(); ++column) {
        const int section = static_cast<int>(column);
        const int width = mState.ColumnTable[static_cast<size_t>(entries[column])].Width;
        // A width of 0 keeps the column out of sight, as the list did.
        lstGlobal->setColumnHidden(section, width == 0);
        if (width == 0)
            continue;
        header->resizeSection(section, std::max(static_cast<int>(width / kTwipsPerPixel * scale),
                                                header->sectionSizeHint(section)));
    }
    header->setSortIndicatorShown(false);
}

void GlobalView::RebuildColumns()
{
    mState.ApplyStoredMask(*mLog);
    ShowColumns();
    RefreshGrid();
}

void GlobalView::RefreshGrid()
{
    try {
        const int count = results::RowCount(mDesign.kind);
        lstGlobal->horizontalHeader()->setSortIndicatorShown(false);
        prgGlobalView->setRange(0, std::max(count, 1));
        prgGlobalView->setValue(0);
        prgGlobalView->show();
        lblProgr->setText("Loading ...");
        repaint();
        lstGlobal->setUpdatesEnabled(false);

        std::vector<std::string> countries;
        mModel->Refill(mState.RowFilterMask, mState.SelectedCountry, mState.ShowUnits, &countries,
                       [this](int listed) { prgGlobalView->setValue(listed); });
        AddCountries(countries);
        mFilled = true;
        RefreshCaptions();

        prgGlobalView->hide();
        lblProgr->clear();
        lstGlobal->setUpdatesEnabled(true);
        lstGlobal->clearSelection();
    } catch (const std::exception& error) {
        lstGlobal->setUpdatesEnabled(true);
        hooks::Messages().Show(error.what(), MsgBoxStyle::Critical);
    }
}

void GlobalView::AddCountries(const std::vector<std::string>& countries)
{
    for (const std::string& country : countries) {
        const QString text = QString::fromStdString(country);
        if (cmbCountry->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            // Adding an item leaves the combo's text as it is.
            const QString shown = cmbCountry->currentText();
            cmbCountry->addItem(text);
            cmbCountry->setEditText(shown);
        }
    }
}

void GlobalView::RefreshCaptions()
{
    const bool italian = Italian();
    lblCountry->setText(italian ? "Nazi&one" : "C&ountry");
    lstGlobal->horizontalHeader()->setToolTip(
        italian ? "Clic o Ctrl+Spazio: ordina per la colonna della cella corrente; Invio: apre la scheda"
                : "Click or Ctrl+Space: sorts by the current cell's column; Enter: opens the sheet");
    // Until the first refill the caption says the grid is loading.
    if (!mFilled)
        return;
    const std::string title = std::string(italian ? mDesign.captionItalian : mDesign.captionEnglish) +
                              std::to_string(mModel->rowCount()) + "/" +
                              std::to_string(results::RowCount(mDesign.kind)) +
                              (italian ? " Stazioni" : " Station(s)");
    setWindowTitle(QString::fromStdString(title));
}

void GlobalView::chkFilter_Click(int index)
{
    const int32_t bit = 1 << index;
    if (chkFilter[static_cast<size_t>(index)]->isChecked())
        mState.RowFilterMask |= bit;
    else
        mState.RowFilterMask &= ~bit;
    if (Tag != "NOREFRESH")
        RefreshGrid();
}

void GlobalView::chkUnits_Click()
{
    mState.ShowUnits = chkUnits->isChecked() ? 1 : 0;
    Settings::Store(SettingKey::UnitsOnGlobalView, chkUnits->isChecked() ? "1" : "0");
    if (Tag != "NOREFRESH")
        RefreshGrid();
}

void GlobalView::cmbCountry_Click(int item)
{
    mState.SelectedCountry = cmbCountry->itemText(item).toStdString();
    cmbCountry->setEditText(cmbCountry->itemText(item));
    if (Tag != "NOREFRESH")
        RefreshGrid();
}

void GlobalView::lstGlobal_ColumnClick(int column)
{
    const std::vector<int>& entries = mModel->Entries();
    if (column < 0 || column >= static_cast<int>(entries.size()))
        return;
    const int entry = entries[static_cast<size_t>(column)];
    // A second click on the same column turns the order; the remembered column starts at 0.
    mSortOrder = mSortOrder == Qt::AscendingOrder && mState.LastSortColumn == entry
                     ? Qt::DescendingOrder
                     : Qt::AscendingOrder;
    mModel->SortByColumn(column, mSortOrder);
    lstGlobal->horizontalHeader()->setSortIndicator(column, mSortOrder);
    lstGlobal->horizontalHeader()->setSortIndicatorShown(true);
    mState.LastSortColumn = entry;
}

void GlobalView::keyPressEvent(QKeyEvent* event)
{
    // Keys that no control took. Escape closes the grid as it closes a sheet; a dropped-down
    // country list takes its own Escape first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab move on as Tab and Shift+Tab do, from the list too.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier) {
        focusNextChild();
        return;
    }
    if ((event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Tab) &&
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        focusPreviousChild();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool GlobalView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstGlobal && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The row with the focus frame, which need not be selected: after the opening and
        // after Ctrl+Space no row is.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            lstGlobal->currentIndex().isValid()) {
            OpenSheetOf(lstGlobal->currentIndex().row());
            return true;
        }
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) {
            const QModelIndex current = lstGlobal->currentIndex();
            if (!current.isValid())
                return true;
            const int column = current.column();
            lstGlobal_ColumnClick(column);
            // The sort moves the rows: the keys go on from the top of the same column.
            if (!lstGlobal->currentIndex().isValid() && mModel->rowCount() > 0)
                lstGlobal->selectionModel()->setCurrentIndex(mModel->index(0, column),
                                                             QItemSelectionModel::NoUpdate);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GlobalView::lstGlobal_Click()
{
    const int first = FirstSelectedRow(*lstGlobal->selectionModel());
    if (first < 0)
        return;
    const QString station = QString::fromStdString(mModel->CellText(first, 0));
    lstGlobal->setToolTip(station);
    if (isVisible() && !QApplication::platformName().startsWith("offscreen"))
        QToolTip::showText(QCursor::pos(), station, lstGlobal);
    TimerToolTips->start();
}

void GlobalView::TimerToolTips_Timer()
{
    lstGlobal->setToolTip("");
    QToolTip::hideText();
    TimerToolTips->stop();
}

void GlobalView::lstGlobal_DblClick()
{
    OpenSheetOf(FirstSelectedRow(*lstGlobal->selectionModel()));
}

void GlobalView::OpenSheetOf(int listRow)
{
    if (listRow < 0)
        return;
    const std::string& caption =
        mState.ColumnTable[static_cast<size_t>(mDesign.recordIndexEntry)].Caption;
    const int column = mModel->ColumnOfCaption(caption);
    if (column < 0)
        return;
    const double number = runtime::LeadingNumber(mModel->CellText(listRow, column));
    if (number < 1 || number > 32768)
        return;
    const auto row = static_cast<int16_t>(number - 1);
    if (SheetOpener* sheets = hooks::Sheets()) {
        if (mDesign.kind == results::TableKind::Synop)
            sheets->PickSynopDataRecord(row);
        else
            sheets->PickMetarDataRecord(row);
    }
}

void GlobalView::cmdExport_Click()
{
    const QString chosen =
        ChooseExportFile ? ChooseExportFile()
                         : QFileDialog::getSaveFileName(this, "Excel CSV File",
                                                        QString::fromStdString(paths::MeteoFilesFolder()),
                                                        "Text Files (*.csv)");
    if (chosen.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GridExporter::Outcome outcome = GridExporter::WriteCsv(*mModel, chosen.toStdString());
    QApplication::restoreOverrideCursor();
    hooks::Messages().Show(outcome.saved ? GridExporter::SavedText(true)
                                         : GridExporter::FailedText(outcome.error),
                           outcome.saved ? MsgBoxStyle::Information : MsgBoxStyle::Exclamation);
}

void GlobalView::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void GlobalView::Form_Unload()
{
    TimerToolTips->stop();
    UnloadForm();
    MainWindowLink& main = MainWindowLink::Get();
    main.ReleaseInputMenu(this);
    main.CheckForEnablingMenu();
}

void GlobalView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RefreshCaptions();
    QWidget::changeEvent(event);
}
