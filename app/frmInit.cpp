/*
 * Splash dialog shown at start-up: it displays the product name and version, writes the start-up
 * log lines, and fills the country filter dialog before it goes away. The constructor builds
 * centred labels and makes this dialog the event filter of the frame and of each label, so a mouse
 * press anywhere closes it. Form_Load starts three timers: one blinks the graphics label, one
 * flashes the wait text while loading, and one closes the splash automatically. A click, a key
 * with text, the auto timer and done() all go through CloseSplash. That function fills the country
 * dialog, stops the timers, accepts the dialog and starts the main window's station-table timer if
 * it is idle.
 */
#include "app/frmInit.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "app/ProductInfo.h"
#include "app/frmCountryFilter.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/ListUtility.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "platform/WindowPlacement.h"

namespace {

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

MainWindow* MainWindowOf(QWidget* parent)
{
    // When the parent is not a MainWindow, this gives null and the main-window steps are skipped.
    return dynamic_cast<MainWindow*>(parent);
}

}  // namespace

frmInit::frmInit(QWidget* parent) : Form(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("frmInit");
    setModal(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::Box);
    lblProductName = NewLabel(Frame1, "lblProductName");
    QFont title = lblProductName->font();
    // The product name is shown at twice the default point size, in bold.
    title.setPointSize(title.pointSize() * 2);
    title.setBold(true);
    lblProductName->setFont(title);
    lblVersion = NewLabel(Frame1, "lblVersion");
    lblCompany = NewLabel(Frame1, "lblCompany");
    lblWarning = NewLabel(Frame1, "lblWarning");
    lblDistribution = NewLabel(Frame1, "lblDistribution");
    lblGraphics = NewLabel(Frame1, "lblGraphics");
    lblAction = NewLabel(Frame1, "lblAction");
    auto* labels = new QVBoxLayout(Frame1);
    // The labels cover most of the frame, so they are filtered as well as the frame to catch a
    // press wherever it lands.
    for (QLabel* label : {lblProductName, lblVersion, lblCompany, lblWarning, lblDistribution, lblGraphics, lblAction}) {
        labels->addWidget(label);
        label->installEventFilter(this);
    }
    Frame1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    resize(420, 260);

    TimerGraph = new QTimer(this);
    TimerGraph->setObjectName("TimerGraph");
    TimerGraph->setInterval(600);
    tmrInit = new QTimer(this);
    tmrInit->setObjectName("tmrInit");
    tmrInit->setInterval(500);
    tmrAuto = new QTimer(this);
    tmrAuto->setObjectName("tmrAuto");
    tmrAuto->setInterval(10000);
    // Visibility flips every 600 ms, so the graphics label blinks with a period of 1.2 seconds.
    connect(TimerGraph, &QTimer::timeout, this, [this] { lblGraphics->setVisible(lblGraphics->isHidden()); });
    connect(tmrInit, &QTimer::timeout, this, [this] { tmrInit_Timer(); });
    connect(tmrAuto, &QTimer::timeout, this, [this] { CloseSplash(); });

    lblProductName->setText(QString::fromStdString(ProductTitle()));
    lblVersion->setText(QString::fromStdString(VersionText()));
    Form_Load();
}

void frmInit::Form_Load()
{
    LoadForm();
    const std::string filter = Settings::Text(SettingKey::CountryFilter);
    if (MainWindow* main = MainWindowOf(parentWidget()))
        main->AlignCaptionForVersion();
    mLoading = false;
    lblAction->setText("");

    const bool english = !Italian();
    LogList log;
    log.Log("Nimbrix: InitProgr");
    // An empty or all-blank filter is logged as all countries selected instead of as a blank.
    const std::string shown = runtime::Trim(filter).empty()
                                  ? std::string(english ? "All Country Selected" : "Tutte Selezionate")
                                  : filter;
    log.Log((english ? "Country Filter: " : "Filtro Nazioni: ") + shown);

    TimerGraph->start();
    tmrInit->start();
    tmrAuto->start();
}

QString frmInit::WaitText() const
{
    return Italian() ? "Attendere Caricamento Dati ..." : "Wait for Loading Data ...";
}

void frmInit::PreloadCountryFilter()
{
    // mLoading is what lets tmrInit_Timer flash the wait text; it stays false until this point.
    mLoading = true;
    lblAction->setText(WaitText());

    frmCountryFilter& dialog = frmCountryFilter::Instance();
    std::vector<std::string> countries;
    dialog.GetAllCountryList(countries);
    dialog.FillCountries(countries);

    std::string stored = Settings::Text(SettingKey::CountryFilter);
    // The dialog first gets every country, then the stored filter text turned into a list marks
    // the selection.
    dialog.SetCountryList(ListUtility::FillList(stored));
}

void frmInit::tmrInit_Timer()
{
    if (!mLoading)
        return;
    // Each 500 ms tick alternates between the wait text and an empty label.
    lblAction->setText(lblAction->text() == WaitText() ? QString() : WaitText());
}

void frmInit::CloseSplash()
{
    // Runs once: a click, a key or the timer during the country fill is ignored.
    if (mClosing)
        return;
    mClosing = true;
    // tmrAuto is stopped first, so the 10-second timeout cannot fire again while the country fill
    // runs.
    tmrAuto->stop();
    PreloadCountryFilter();
    TimerGraph->stop();
    tmrInit->stop();
    UnloadForm();
    QDialog::done(QDialog::Accepted);
    // Half a second later the main window checks the station table.
    if (MainWindow* main = MainWindowOf(parentWidget())) {
        if (QTimer* check = main->StationTableTimer(); check && !check->isActive())
            check->start();
    }
}

void frmInit::done(int result)
{
    // A close that comes from outside, such as reject, is routed through CloseSplash, which then
    // calls QDialog::done(Accepted) directly. The caller's result is therefore replaced by
    // Accepted.
    if (!mClosing) {
        CloseSplash();
        return;
    }
    QDialog::done(result);
}

void frmInit::showEvent(QShowEvent* event)
{
    // The main window is not on the screen yet: the splash goes to the middle of the screen.
    placement::CenterOnScreen(this);
    QDialog::showEvent(event);
}

void frmInit::keyPressEvent(QKeyEvent* event)
{
    // Only keys that produce text close the splash; modifier keys alone do not.
    if (!event->text().isEmpty())
        CloseSplash();
}

bool frmInit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        CloseSplash();
        // Returning true consumes the press, so the label or frame never handles it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
