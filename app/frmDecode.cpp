/*
 * Builds and drives the decoding progress window: Show resets its state and runs MeteoDecode over
 * the main window's file within the same call, and the decoder reports back through the
 * DecodeProgress setters. The setters only store values and set mDirty; Paint copies them to the
 * controls and flushes the two list models, at most once per interval that grows with the cost of
 * the last paint. While a run is on, mRunning turns the Cancel button, the close box and Escape
 * into a request to close the decoder's file, and Paint gives queued events a turn so those
 * requests arrive. Unload restores the main window's menus and file name.
 */
#include "app/frmDecode.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <chrono>
#include <limits>

#include "app/MainWindow.h"
#include "core/Language.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "decoder/MeteoDecode.h"
#include "platform/TextListModel.h"

namespace {

// Repaints during a run are at least this far apart, and at least this many times as far apart
// as the last one took: on a slow or busy machine the window takes a tenth of the run at most.
constexpr int64_t kPaintIntervalMs = 50;
constexpr int64_t kPaintShare = 10;

// Main window menus turned off by Show and back on by Unload.
const char* const kMainMenus[] = {"mnuConfig", "mnuHelp", "mnuInput", "mnuShowData"};

// The bits of a stored mask read as an 8-bit number; "" when it is not one.
std::string MaskText(const std::string& mask, const std::vector<std::pair<int, const char*>>& names)
{
    // The leading number of the stored text must fit a byte, or the result is ""; each named bit
    // that is set adds its name in list order. Worked: mask "5" holds bits 1 and 4, giving "NE SW
    // " for quadrants and "Buoy Land " for station kinds; "0" gives "".
    uint8_t bits = 0;
    if (!runtime::StoreByte(runtime::LeadingNumber(mask), bits))
        return {};
    std::string text;
    for (const auto& [bit, name] : names)
        if (bits & bit)
            text += name;
    return text;
}

QLabel* Caption(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel* Value(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // A sunken panel with a minimum width, so an empty value still shows as a box.
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(60);
    // Opaque: a new value repaints the label alone, not the frame or window behind it.
    label->setAutoFillBackground(true);
    return label;
}

QLineEdit* Box(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // Shown on the window's own background, as fields the user cannot type into.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

frmDecode& frmDecode::Instance()
{
    // Made once and never deleted, so the window and its decoder last until the program ends.
    static frmDecode* window = new frmDecode();
    return *window;
}

frmDecode::frmDecode()
    : Form(nullptr)
{
    setObjectName("frmDecode");
    setWindowTitle("Decodifica Meteo Message ");
    setModal(false);
    BuildControls();
}

frmDecode::~frmDecode()
{
    // The list models listen to member lists that die before the child widgets do.
    delete mCountryRows;
    delete mStationRows;
}

void frmDecode::BuildControls()
{
    auto* layout = new QVBoxLayout(this);

    Frame1 = new QGroupBox("File e Filti", this);
    Frame1->setObjectName("Frame1");
    // Mouse tracking and the event filter let eventFilter refresh the frame's tooltip with the
    // whole country filter text while the pointer moves over the frame.
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);
    auto* files = new QGridLayout(Frame1);
    txtFile = Box(Frame1, "txtFile");
    txtCountryFilter = Box(Frame1, "txtCountryFilter");
    txtQuadrantFilter = Box(Frame1, "txtQuadrantFilter");
    txtStationFilter = Box(Frame1, "txtStationFilter");
    files->addWidget(Caption(Frame1, "Label12", "File Meteo:"), 0, 0);
    files->addWidget(txtFile, 0, 1);
    files->addWidget(Caption(Frame1, "Label11", "Nazioni Selezionate:"), 1, 0);
    files->addWidget(txtCountryFilter, 1, 1);
    files->addWidget(Caption(Frame1, "Label9", "Quadranti Selezionati:"), 2, 0);
    files->addWidget(txtQuadrantFilter, 2, 1);
    files->addWidget(Caption(Frame1, "Label8", "Stazioni Selezionate:"), 3, 0);
    files->addWidget(txtStationFilter, 3, 1);
    layout->addWidget(Frame1);

    Frame2 = new QGroupBox("Ultimo messaggio", this);
    Frame2->setObjectName("Frame2");
    auto* last = new QGridLayout(Frame2);
    lblType = Value(Frame2, "lblType");
    lblSender = Value(Frame2, "lblSender");
    lblSenderCity = Value(Frame2, "lblSenderCity");
    lblMsgId = Value(Frame2, "lblMsgId");
    lblDay = Value(Frame2, "lblDay");
    lblTime = Value(Frame2, "lblTime");
    lblCountry = Value(Frame2, "lblCountry");
    lblWMO = Value(Frame2, "lblWMO");
    last->addWidget(Caption(Frame2, "Label7", "Stat./Ship/Buoy:"), 0, 0);
    last->addWidget(lblType, 0, 1);
    last->addWidget(Caption(Frame2, "Label6", "Inviato da:"), 1, 0);
    last->addWidget(lblSender, 1, 1);
    last->addWidget(lblSenderCity, 1, 2, 1, 2);
    last->addWidget(Caption(Frame2, "Label4", "Identificativo:"), 2, 0);
    last->addWidget(lblMsgId, 2, 1);
    last->addWidget(Caption(Frame2, "Label5", "Messaggio del giorno:"), 3, 0);
    last->addWidget(lblDay, 3, 1);
    last->addWidget(Caption(Frame2, "Label2", "alle ore:"), 3, 2);
    last->addWidget(lblTime, 3, 3);
    last->addWidget(Caption(Frame2, "Label1", "Nazione:"), 4, 0);
    last->addWidget(lblCountry, 4, 1, 1, 3);
    last->addWidget(Caption(Frame2, "Label3", "Stazione/Ship (position):"), 5, 0);
    last->addWidget(lblWMO, 5, 1, 1, 3);
    layout->addWidget(Frame2);

    Frame3 = new QGroupBox("Selezioni", this);
    Frame3->setObjectName("Frame3");
    auto* selections = new QGridLayout(Frame3);
    lstCountry = new QListView(Frame3);
    lstCountry->setObjectName("lstCountry");
    // Each model reads the TextList that the decoder fills through Countries() and Stations().
    mCountryRows = new TextListModel(mCountries, lstCountry);
    lstCountry->setModel(mCountryRows);
    lstWMO = new QListView(Frame3);
    lstWMO->setObjectName("lstWMO");
    mStationRows = new TextListModel(mStations, lstWMO);
    lstWMO->setModel(mStationRows);
    // The lists move at the window's repaints only.
    mCountryRows->SetFlushedByOwner(true);
    mStationRows->SetFlushedByOwner(true);
    for (QListView* list : {lstCountry, lstWMO}) {
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Uniform item sizes let the views skip measuring each row as the lists grow.
        list->setUniformItemSizes(true);
        list->setMinimumHeight(90);
        // Opaque, as the labels: a moving scroll bar repaints itself alone.
        list->verticalScrollBar()->setAutoFillBackground(true);
        list->horizontalScrollBar()->setAutoFillBackground(true);
    }
    lblCountryNum = Value(Frame3, "lblCountryNum");
    lblMsgNum = Value(Frame3, "lblMsgNum");
    selections->addWidget(lstCountry, 0, 0, 1, 2);
    selections->addWidget(lstWMO, 0, 2, 1, 2);
    selections->addWidget(Caption(Frame3, "Label13", "Nazioni:"), 1, 0);
    selections->addWidget(lblCountryNum, 1, 1);
    selections->addWidget(Caption(Frame3, "Label14", "Messaggi:"), 1, 2);
    selections->addWidget(lblMsgNum, 1, 3);
    layout->addWidget(Frame3);

    auto* progress = new QHBoxLayout();
    prgFile = new QProgressBar(this);
    prgFile->setObjectName("prgFile");
    prgFile->setTextVisible(false);
    prgFile->setAutoFillBackground(true);
    lblBytes = Value(this, "lblBytes");
    lblPercent = Value(this, "lblPercent");
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    // The stop is taken on the button going down, while the run gives events a turn.
    cmdCancel->installEventFilter(this);
    // A click during a run closes the file as well, after the press has already done so in
    // eventFilter; outside a run this handler does nothing.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (mRunning)
            Decoder().CloseFile();
    });
    progress->addWidget(prgFile, 1);
    progress->addWidget(Caption(this, "Label10", "Bytes:"));
    progress->addWidget(lblBytes);
    progress->addWidget(lblPercent);
    progress->addWidget(cmdCancel);
    layout->addLayout(progress);
    resize(520, 520);
}

MeteoDecode& frmDecode::Decoder()
{
    // Created on first use and told to report to this window; later calls return the same decoder.
    if (!mDecoder) {
        mDecoder = std::make_unique<MeteoDecode>();
        mDecoder->SetProgress(this);
    }
    return *mDecoder;
}

bool frmDecode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdCancel && event->type() == QEvent::MouseButtonPress && mRunning)
        Decoder().CloseFile();
    if (watched == Frame1 && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        Frame1->setToolTip(txtCountryFilter->text());
    // The event is passed on, not eaten, so the button still gets its press and the frame its
    // moves.
    return QDialog::eventFilter(watched, event);
}

void frmDecode::closeEvent(QCloseEvent* event)
{
    // The close box during a run asks it to stop; the window is unloaded by its caller.
    if (mRunning) {
        Decoder().CloseFile();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmDecode::reject()
{
    // Escape during a run stops it, as the close box does.
    if (mRunning) {
        Decoder().CloseFile();
        return;
    }
    QDialog::reject();
}

// ---- Load and unload ----

void frmDecode::Show()
{
    // A call during a run, such as one arriving through the events that Paint processes, only
    // brings the window to the front instead of starting a second run.
    if (mRunning) {
        raise();
        return;
    }
    MainWindow& main = MainWindow::Instance();
    mLoaded = true;
    LoadForm();
    Tag = "UNLOADME";
    // A scheduler job runs minimised; any other run opens in the normal state, whatever the
    // main window's state was when a run last ended.
    if (main.SchedulingStarted())
        setWindowState(windowState() | Qt::WindowMinimized);
    else
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // The stored filters are shown as they are; the quadrant and station masks are spelt out, and
    // are empty when the mask is not a byte.
    txtCountryFilter->setText(QString::fromStdString(Settings::Text(SettingKey::CountryFilter)));
    txtQuadrantFilter->setText(
        QString::fromStdString(GetQuadrantFilterText(Settings::Text(SettingKey::QuadrantFilter))));
    txtStationFilter->setText(
        QString::fromStdString(GetStationTypeFilterText(Settings::Text(SettingKey::StationType))));
    for (const char* menu : kMainMenus)
        main.EnableMenu(menu, false);
    // Only the text after the last "/" is shown, so a path with no "/" leaves the box empty.
    txtFile->setText(QString::fromStdString(GetFileNameFromPath(main.FileName())));

    // Everything from the previous run is cleared, and the forced paint below puts the emptied
    // values on screen before decoding starts.
    mCountries.Clear();
    mStations.Clear();
    mLabels.fill(std::string());
    mMaximum = 0;
    mPosition = 0;
    mRepaints = 0;
    mPaintInterval = kPaintIntervalMs;
    mDirty = true;
    Paint(true);
    cmdCancel->setText(Italian() ? "Interrompi" : "Stop");
    // mRunning is set only after that paint, so the paint processes no events; setting mLastPaint
    // makes the first unforced paint wait a full interval.
    mRunning = true;
    mLastPaint = Now();
    const std::string fileName = main.FileName();
    // DecodeFile returns only when the file is done or closed; if it throws, mRunning is cleared
    // before the exception goes on, so the stop handlers and the close box act normally again.
    try {
        Decoder().DecodeFile(fileName);
    } catch (...) {
        mRunning = false;
        throw;
    }
    mRunning = false;
    // Forced so the final values show even when the last paint was recent; it still does nothing
    // when no value changed.
    Paint(true);
}

void frmDecode::Unload()
{
    // A second Unload, or one without a Show before it, returns at once.
    if (!mLoaded)
        return;
    mLoaded = false;
    hide();
    UnloadForm();
    MainWindow& main = MainWindow::Instance();
    main.CheckForEnablingMenu();
    for (const char* menu : kMainMenus)
        main.EnableMenu(menu, true);
    main.SetFileName("");
    // The button gets back its idle caption, after "Interrompi" or "Stop" during the run.
    cmdCancel->setText(Italian() ? "Annulla" : "Cancel");
}

// ---- Texts ----

std::string frmDecode::GetQuadrantFilterText(const std::string& mask)
{
    return MaskText(mask, {{1, "NE "}, {2, "SE "}, {4, "SW "}, {8, "NW "}});
}

std::string frmDecode::GetStationTypeFilterText(const std::string& mask)
{
    return MaskText(mask, {{1, "Buoy "}, {2, "Ship "}, {4, "Land "}});
}

std::string frmDecode::GetFileNameFromPath(const std::string& path)
{
    // Example: "/data/meteo/synop.txt" gives "synop.txt"; a path ending in "/" gives "".
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

// ---- Progress from the decoder ----

void frmDecode::SetMaximum(int64_t bytes)
{
    mMaximum = bytes;
    // The bar's resolution is halved until the byte count fits the bar's int range. Worked:
    // 5,000,000,000 bytes is over 2,147,483,647 at scale 1 and at 2 (2,500,000,000), and fits at 4
    // as 1,250,000,000, so each bar step is 4 bytes. Zero or a negative count keeps scale 1.
    mBarScale = 1;
    while (mMaximum / mBarScale > std::numeric_limits<int>::max())
        mBarScale *= 2;
    prgFile->setRange(0, static_cast<int>(mMaximum / mBarScale));
    mDirty = true;
    Paint(false);
}

void frmDecode::SetPosition(int64_t bytes)
{
    // Only a new position marks the window dirty, but every call reaches Paint, where the time
    // check and the event turn happen.
    if (bytes != mPosition) {
        mPosition = bytes;
        mDirty = true;
    }
    Paint(false);
}

void frmDecode::SetLabel(DecodeLabel label, const std::string& text)
{
    // The label's enum value indexes mLabels; an unchanged text sets no dirty flag, and a new one
    // is painted only at the next SetPosition, SetMaximum, ShowReport or forced paint.
    std::string& kept = mLabels[static_cast<size_t>(label)];
    if (kept != text) {
        kept = text;
        mDirty = true;
    }
}

const std::string& frmDecode::LabelText(DecodeLabel label) const
{
    return mLabels[static_cast<size_t>(label)];
}

void frmDecode::ShowReport()
{
    // Shown if hidden, then painted under the usual interval rule.
    if (!isVisible())
        show();
    Paint(false);
}

QLabel* frmDecode::LabelOf(DecodeLabel label) const
{
    switch (label) {
    case DecodeLabel::MsgNum: return lblMsgNum;
    case DecodeLabel::CountryNum: return lblCountryNum;
    case DecodeLabel::Type: return lblType;
    case DecodeLabel::Sender: return lblSender;
    case DecodeLabel::SenderCity: return lblSenderCity;
    case DecodeLabel::MsgId: return lblMsgId;
    case DecodeLabel::Day: return lblDay;
    case DecodeLabel::Time: return lblTime;
    case DecodeLabel::Country: return lblCountry;
    case DecodeLabel::WMO: return lblWMO;
    }
    // Paint calls setText on the result for every index of mLabels, so each of its 10 indices must
    // be one of the cases above.
    return nullptr;
}

void frmDecode::SetClock(Clock clock)
{
    mClock = std::move(clock);
}

int64_t frmDecode::Now() const
{
    // A set clock replaces the steady clock for Paint's spacing; an empty one tests false, so the
    // steady clock is used.
    if (mClock)
        return mClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void frmDecode::Paint(bool force)
{
    const int64_t start = Now();
    // Nothing happens when no value changed, even when forced; otherwise an unforced call waits
    // until mPaintInterval ms have passed since the last paint began.
    if (!mDirty || (!force && start - mLastPaint < mPaintInterval))
        return;
    mDirty = false;
    mLastPaint = start;
    // The position is capped at the maximum before scaling, so an overrun still shows a full bar.
    // Percent example: 250 of 1000 bytes is 25, shown as "25%"; a maximum of 0 leaves the label
    // empty.
    prgFile->setValue(static_cast<int>(std::min(mPosition, mMaximum) / mBarScale));
    lblBytes->setText(QString::number(mPosition));
    // "##" shows nothing for 0.
    lblPercent->setText(
        mMaximum > 0 ? QString::fromStdString(runtime::FormatNumber(
                           static_cast<double>(mPosition) / static_cast<double>(mMaximum) * 100, "##") +
                       "%")
                     : QString());
    for (size_t i = 0; i < mLabels.size(); ++i)
        LabelOf(static_cast<DecodeLabel>(i))->setText(QString::fromStdString(mLabels[i]));
    // The lines of this tick reach the lists in one batch.
    mCountryRows->Flush();
    mStationRows->Flush();
    // Repaints are counted only while the window is visible, and a hidden window processes no
    // events here.
    if (isVisible()) {
        // The setters above marked for repainting the controls whose value changed, and
        // nothing else; their paints happen at this turn of the event loop.
        ++mRepaints;
        // The stop button and the labels answer between the decoder's own turns as well.
        if (mRunning)
            QCoreApplication::processEvents();
    }
    // The next interval is ten times what this paint took, the processed events included, and
    // never under 50 ms. Worked: a paint of 3 ms gives 50 ms, one of 12 ms gives 120 ms.
    mPaintInterval = std::max(kPaintIntervalMs, (Now() - start) * kPaintShare);
}
