#include "views/sheets/SheetFrame.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "platform/DefaultReportPrinter.h"
#include "platform/LanguageFile.h"
#include "platform/MainWindowLink.h"
#include "platform/OldComboBox.h"
#include "platform/OldTabControl.h"
#include "platform/PlainText.h"
#include "platform/WindowPlacement.h"

namespace {

ReportPrinter* printerInUse = nullptr;

// The window height of every row display: 8505 twips.
constexpr int kRowHeight = 8505 / 15;

// A tab page that asks for the room its boxes want, and scrolls up and down when the window is
// lower than that (a small screen). It is never narrower than its boxes.
class ScrolledPage : public QScrollArea {
public:
    explicit ScrolledPage(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(new QWidget(this));
    }

    QSize sizeHint() const override
    {
        const QSize boxes = widget()->sizeHint();
        return QSize(std::max(boxes.width(), minimumSizeHint().width()), boxes.height());
    }

    QSize minimumSizeHint() const override
    {
        // As wide as the boxes with the scroll bar beside them; a few lines high.
        const QSize boxes = widget()->minimumSizeHint();
        return QSize(boxes.width() + verticalScrollBar()->sizeHint().width(),
                     std::min(boxes.height(), 6 * fontMetrics().height()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // New captions change what the page asks for: the window's layout asks again.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

void SetMainPointer(PointerShape pointer)
{
    MainWindowLink::Get().SetMousePointer(pointer);
}

}  // namespace

SheetFrame::SheetFrame(const QString& formName, results::TableKind kind)
    : Form(nullptr, Qt::Window), mKind(kind), mLog(std::make_unique<LogList>())
{
    setObjectName(formName);
    setWindowTitle("Dati Meteo");
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A language switch reaches the sheet as an event: it reads its file and shows its row again.
    setProperty("ownCaptions", true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto* top = new QHBoxLayout();
    layout->addLayout(top);

    Frame1 = AddGroup(this, "Frame1", "Identificazione e Posizione ");
    auto* header = new QGridLayout(Frame1);
    header->setContentsMargins(4, 2, 4, 4);
    header->setHorizontalSpacing(4);
    header->setVerticalSpacing(0);
    lblWmoId = AddLabel(Frame1, "lblWmoId", "Stazione/Ship/Buoy");
    header->addWidget(lblWmoId, 0, 0, 1, 3);
    cmbWmoId = new OldComboBox(Frame1);
    cmbWmoId->setObjectName("cmbWmoId");
    QFont listFont = cmbWmoId->font();
    listFont.setBold(true);
    cmbWmoId->setFont(listFont);
    header->addWidget(cmbWmoId, 1, 0, 1, 3);
    AddBox(header, 0, 3, "lblICAO", "ICAO Id", "txtIcaoId", 2);
    lblICAO = findChild<QLabel*>("lblICAO");
    AddBox(header, 0, 5, "Label21", "Latitud.", "txtLat");
    AddBox(header, 0, 6, "Label20", "Longit.", "txtLong");
    AddBox(header, 1, 0, "Label25", "Nazione", "txtCountry", 3);
    AddBox(header, 1, 3, "Label23", "Msg Id", "txtMsgId", 2);
    AddBox(header, 1, 5, "Label27", "Tipo di Stazione", "txtStatType", 2);
    AddBox(header, 2, 0, "Label24", "Boolettino del", "txtMsgTime");
    AddBox(header, 2, 1, "Label17", "Ora Oss.", "txtTimeOfObservation");
    AddBox(header, 2, 2, "Label28", "Tipo", "txtType");
    AddBox(header, 2, 3, "Label15", "Inviato da", "txtSender");
    AddBox(header, 2, 4, "Label16", "Info ", "txtAddedInfo");
    AddBox(header, 2, 5, "Label19", "Staz. ", "txtHStation");
    AddBox(header, 2, 6, "Label18", "Sens. mt", "txtHSensor");
    top->addWidget(Frame1, 1);

    FrameCommand = new QGroupBox(this);
    FrameCommand->setObjectName("FrameCommand");
    auto* commands = new QVBoxLayout(FrameCommand);
    commands->setContentsMargins(4, 4, 4, 4);
    auto button = [this, commands](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, FrameCommand);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        commands->addWidget(b);
        return b;
    };
    // Captioned in the language in force with the other captions.
    cmdNext = button("cmdNext", "&Next");
    cmdPrevious = button("cmdPrevious", "&Previous");
    cmdReport = button("cmdReport", "P&rint Report");
    cmdCancel = button("cmdCancel", "&Cancel");
    top->addWidget(FrameCommand, 0);

    tabDatiMeteo = new OldTabControl(this);
    tabDatiMeteo->setObjectName("tabDatiMeteo");
    for (int tab = 0; tab < 6; ++tab) {
        auto* page = new ScrolledPage(tabDatiMeteo);
        page->widget()->setObjectName(QString("tabDatiMeteoPage%1").arg(tab));
        tabDatiMeteo->addTab(page, QString());
    }
    txtMessage = new QPlainTextEdit(Page(kMessageTab));
    txtMessage->setObjectName("txtMessage");
    txtMessage->setReadOnly(true);
    auto* messageLayout = new QVBoxLayout(Page(kMessageTab));
    messageLayout->addWidget(txtMessage);
    layout->addWidget(tabDatiMeteo, 1);

    connect(cmbWmoId, &OldComboBox::Click, this, &SheetFrame::cmbWmoId_Click);
    connect(cmdNext, &QPushButton::clicked, this, &SheetFrame::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &SheetFrame::cmdPrevious_Click);
    connect(cmdReport, &QPushButton::clicked, this, &SheetFrame::cmdReport_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SheetFrame::cmdCancel_Click);

    mListener = results::Subscribe([this](results::TableKind changed) { OnTableChanged(changed); });
}

SheetFrame::~SheetFrame()
{
    results::Unsubscribe(mListener);
}

// ---- Building ----

QLabel* SheetFrame::AddLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QGroupBox* SheetFrame::AddGroup(QWidget* parent, const QString& name, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    return group;
}

QGroupBox* SheetFrame::AddFields(QWidget* parent, const QString& name, const QString& caption,
                                  int columns, std::initializer_list<Field> fields)
{
    QGroupBox* group = AddGroup(parent, name, caption);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    int index = 0;
    for (const Field& field : fields) {
        AddBox(grid, index / columns, index % columns, field.label, field.caption, field.box);
        ++index;
    }
    return group;
}

QLineEdit* SheetFrame::AddBox(QGridLayout* grid, int row, int column, const QString& labelName,
                              const QString& caption, const QString& boxName, int columnSpan)
{
    QWidget* parent = grid->parentWidget();
    if (!labelName.isEmpty())
        grid->addWidget(AddLabel(parent, labelName, caption), row * 2, column, 1, columnSpan);
    QLineEdit* box = NewBox(parent, boxName);
    grid->addWidget(box, row * 2 + 1, column, 1, columnSpan);
    return box;
}

QLineEdit* SheetFrame::NewBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    mBoxes.insert(name, box);
    mBoxOrder.push_back(box);
    return box;
}

QWidget* SheetFrame::Page(int tab) const
{
    return static_cast<QScrollArea*>(tabDatiMeteo->widget(tab))->widget();
}

void SheetFrame::SetDesignTabs(const std::array<const char*, 6>& captions)
{
    for (int tab = 0; tab < 6; ++tab)
        tabDatiMeteo->SetTabCaption(tab, captions[static_cast<size_t>(tab)]);
}

QString SheetFrame::BoxText(const QString& name) const
{
    const QLineEdit* box = Box(name);
    return box ? box->text() : QString();
}

// ---- Opening and loading ----

void SheetFrame::ShowRecord(int16_t index)
{
    const bool opening = !mLoaded;
    if (opening)
        Form_Load();
    const int count = RowCount();
    if (count <= 0) {
        CurrentRecord = index;
    } else if (index >= 0 && index < count) {
        // A row that the table does not hold leaves the sheet as it is.
        CurrentRecord = index;
        if (mListStale || mListRows != count)
            Trap([&] { FillWmoIdList(); });
        cmbWmoId->SetListIndex(index);
    }
    // Placed again with its first row in: the showing placed the window before the row sized
    // it and before the window manager framed it.
    if (opening)
        placement::KeepOnScreen(this);
}

void SheetFrame::Form_Load()
{
    mLoaded = true;
    RegisterForm();
    FillWmoIdList(true);
    tabDatiMeteo->SetTab(kEmptyTab);
    // The first showing takes the room the boxes want, within a small screen.
    if (!testAttribute(Qt::WA_Resized))
        resize(placement::WithinScreen(this, sizeHint()));
    show();
    ApplyCaptions();
    LoadExtra();
    cmdCancel->setFocus();
}

void SheetFrame::ApplyCaptions()
{
    ReadLanguageFile();
    const auto captions = TabCaptions(English());
    for (int tab = 0; tab < 5; ++tab)
        tabDatiMeteo->SetTabCaption(tab, captions[static_cast<size_t>(tab)]);
    cmdNext->setText(Say("&Successivo", "&Next"));
    cmdPrevious->setText(Say("&Precedente", "&Previous"));
    cmdReport->setText(Say("S&tampa Rapporto", "P&rint Report"));
    cmdCancel->setText(Say("&Annulla", "&Cancel"));
    // The language files do not caption these labels.
    for (auto it = mHeaderCaptions.cbegin(); it != mHeaderCaptions.cend(); ++it)
        it.key()->setText(Say(it->italian, it->english));
}

void SheetFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && mLoaded) {
        // The row on screen is shown again in the new language, caption and labels included;
        // an empty sheet takes its captions in ShowNothing.
        const int selected = cmbWmoId->ListIndex();
        if (selected >= 0 && selected < RowCount()) {
            ApplyCaptions();
            Trap([&] { ShowCurrentRecord(); });
        } else {
            ShowNothing();
        }
    }
    QWidget::changeEvent(event);
}

void SheetFrame::BringToFront() { placement::BringToFront(this); }

void SheetFrame::FillWmoIdList(bool logLoading)
{
    if (logLoading)
        mLog->Log(Say("Caricamento dati ...", "Loading data ...").toStdString());
    SetMainPointer(PointerShape::Hourglass);
    // Always rebuilt whole: entry i stands for row i of the table as it is now.
    const int count = RowCount();
    QStringList entries;
    entries.reserve(count);
    for (int row = 0; row < count; ++row)
        entries.append(EntryText(row));
    cmbWmoId->Refill(entries);
    mListRows = count;
    mListStale = false;
    SetMainPointer(PointerShape::Default);
    if (logLoading)
        mLog->Log(Say("Caricamento dati ... OK", "Loading data ... OK").toStdString());
}

void SheetFrame::OnTableChanged(results::TableKind kind)
{
    if (kind != mKind)
        return;
    mListStale = true;
    if (!mLoaded)
        return;
    Trap([&] { FillWmoIdList(); });
    // The row on screen is read again; a row that no longer exists leaves an empty sheet.
    if (CurrentRecord >= 0 && CurrentRecord < RowCount())
        cmbWmoId->SetListIndex(CurrentRecord);
    else
        ShowNothing();
}

void SheetFrame::ShowNothing()
{
    for (int tab = 0; tab < tabDatiMeteo->count(); ++tab)
        tabDatiMeteo->SetTabEnabled(tab, false);
    tabDatiMeteo->SetTab(kEmptyTab);
    // No station's header or record counter stays behind: the window is as when it loaded.
    for (QLineEdit* box : mBoxOrder)
        box->clear();
    txtMessage->clear();
    ApplyCaptions();
    RefreshToolTips();
    cmdNext->setEnabled(false);
    cmdPrevious->setEnabled(false);
}

// ---- Handlers ----

void SheetFrame::cmbWmoId_Click()
{
    Trap([&] {
        const int selected = cmbWmoId->ListIndex();
        if (selected == -1)
            return;
        CurrentRecord = static_cast<int16_t>(selected);
        ShowCurrentRecord();
        // Disabling and enabling the list takes the focus off it, unless the keys are stepping
        // through it: then the next Down goes on to the next station.
        const bool stepping = cmbWmoId->hasFocus();
        cmbWmoId->setEnabled(false);
        cmbWmoId->setEnabled(true);
        if (stepping)
            cmbWmoId->setFocus();
    });
}

void SheetFrame::cmdNext_Click()
{
    Trap([&] { cmbWmoId->SetListIndex(cmbWmoId->ListIndex() + 1); });
}

void SheetFrame::cmdPrevious_Click()
{
    Trap([&] {
        if (cmbWmoId->ListIndex() > 0)
            cmbWmoId->SetListIndex(cmbWmoId->ListIndex() - 1);
    });
}

void SheetFrame::cmdReport_Click()
{
    FrameCommand->hide();
    Trap([&] {
        DefaultReportPrinter defaultPrinter;
        ReportPrinter& printer = printerInUse ? *printerInUse : defaultPrinter;
        try {
            printer.Print(ReportImage());
        } catch (const NoPrinterError& error) {
            const QString text = LabelText(this, "msgNoPrinter");
            hooks::Messages().Show(text.isEmpty() ? error.what() : text.toStdString(), MsgBoxStyle::Critical);
        }
    });
    FrameCommand->show();
}

QImage SheetFrame::ReportImage()
{
    // The selected page whole, as on a window tall enough for it to need no scrolling: the
    // tab control is drawn that much taller below the window's own image.
    auto* page = qobject_cast<QScrollArea*>(tabDatiMeteo->currentWidget());
    const int scrolled = page ? std::max(0, page->widget()->height() - page->viewport()->height()) : 0;
    if (scrolled == 0)
        return grab().toImage();
    const QRect placed = tabDatiMeteo->geometry();
    const int position = page->verticalScrollBar()->value();
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabDatiMeteo->resize(placed.width(), placed.height() + scrolled);
    const qreal ratio = devicePixelRatioF();
    QImage image(QSize(width(), height() + scrolled) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(backgroundRole()));
    {
        QPainter painter(&image);
        render(&painter);
        tabDatiMeteo->render(&painter, placed.topLeft());
    }
    tabDatiMeteo->setGeometry(placed);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page->verticalScrollBar()->setValue(position);
    return image;
}

void SheetFrame::cmdCancel_Click()
{
    close();
}

bool SheetFrame::eventFilter(QObject* watched, QEvent* event)
{
    // An access key shows its button pressed for 100 ms before it clicks, and a press within
    // that time was dropped. The click still pending is made at once, and the new press shows
    // itself pressed for its own click.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && button->isDown()) {
            button->click();
            button->animateClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SheetFrame::keyPressEvent(QKeyEvent* event)
{
    // Escape that no control took closes the sheet. A window shortcut would not do: the
    // dropped-down station list closes itself on the same press before the shortcut runs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SheetFrame::closeEvent(QCloseEvent* event)
{
    // The object stays; the next Show loads the window anew with a fresh list.
    mLoaded = false;
    mListStale = true;
    UnloadForm();
    QWidget::closeEvent(event);
}

void SheetFrame::SetPrinter(ReportPrinter* printer)
{
    printerInUse = printer;
}

// ---- Row display ----

void SheetFrame::BeginRow()
{
    resize(placement::WithinScreen(this, QSize(width(), std::max(kRowHeight, sizeHint().height()))));
    for (int tab = 0; tab < tabDatiMeteo->count(); ++tab)
        tabDatiMeteo->SetTabEnabled(tab, false);
}

void SheetFrame::SetHeaderCaption(QLabel* label, const char* italian, const char* english)
{
    mHeaderCaptions.insert(label, {italian, english});
    label->setText(Say(italian, english));
}

void SheetFrame::SetBox(const QString& name, const std::string& text)
{
    if (QLineEdit* box = Box(name)) {
        box->setText(QString::fromStdString(text));
        // A long text shows its beginning.
        box->setCursorPosition(0);
    }
}

void SheetFrame::ClearBoxes(const QString& prefix)
{
    for (QLineEdit* box : mBoxOrder)
        if (box->objectName().startsWith(prefix, Qt::CaseSensitive))
            box->clear();
}

void SheetFrame::FinishRow(const std::string& messageText)
{
    txtMessage->setPlainText(QString::fromStdString(messageText));
    const int count = RowCount();
    setWindowTitle(Say("Dati Meteo - Record: %1/%2", "Meteo Data - Record: %1/%2").arg(CurrentRecord + 1).arg(count));
    cmdNext->setEnabled(CurrentRecord < count - 1);
    cmdPrevious->setEnabled(CurrentRecord > 0);
    RefreshToolTips();
}

void SheetFrame::RefreshToolTips()
{
    for (QLineEdit* box : mBoxOrder) {
        box->setToolTip(PlainToolTip(box->text()));
        box->setCursorPosition(0);
    }
    txtMessage->setToolTip(PlainToolTip(txtMessage->toPlainText()));
}

void SheetFrame::Trap(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        hooks::Messages().Show(error.what(), MsgBoxStyle::Critical);
    }
}

void SheetFrame::Skip(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

bool SheetFrame::English()
{
    return !Italian();
}

QString SheetFrame::Say(const char* italian, const char* english)
{
    return QString::fromStdString(::Say(italian, english));
}
