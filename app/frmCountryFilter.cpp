/*
 * Keeps the country filter dialog, a list allowing several selections whose chosen names go to
 * MessageFilterModel, which holds the filter itself; most public methods only pass through to the
 * model. Entries are added to the TextList mCountries, and a listener copies each change into
 * lstCountryFilter. Each showing first runs the one-time Load step, then Activate selects the
 * names stored in the CountryFilter setting. OK hands the selected names to the model, Reset asks
 * the model to reset, and Cancel leaves the model untouched.
 */
#include "app/frmCountryFilter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Hooks.h"
#include "core/Language.h"
#include "core/ListUtility.h"
#include "core/LogList.h"
#include "core/MessageFilterModel.h"
#include "core/Settings.h"

frmCountryFilter& frmCountryFilter::Instance()
{
    // Lives until the program ends: the decoders ask it while it is hidden.
    static frmCountryFilter* dialog = new frmCountryFilter(MessageFilterModel::Instance());
    return *dialog;
}

// The model is held by reference, so it must outlive the dialog; Instance passes the
// MessageFilterModel singleton.
frmCountryFilter::frmCountryFilter(MessageFilterModel& model) : mModel(model)
{
    setObjectName("frmCountryFilter");
    setWindowTitle("Filtro Nazioni");

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    lstCountryFilter = new QListWidget(Frame2);
    lstCountryFilter->setObjectName("lstCountryFilter");
    lstCountryFilter->setSelectionMode(QAbstractItemView::MultiSelection);
    txtSelectedCountry = new QLineEdit(Frame2);
    txtSelectedCountry->setObjectName("txtSelectedCountry");
    txtSelectedCountry->setReadOnly(true);
    auto* frameLayout = new QVBoxLayout(Frame2);
    frameLayout->addWidget(lstCountryFilter);
    frameLayout->addWidget(txtSelectedCountry);

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdReset = new QPushButton("Reset", this);
    cmdReset->setObjectName("cmdReset");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdReset);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    resize(300, 380);

    // The list box's entries live in mCountries (the list helpers fill it); the widget mirrors them.
    mCountries.AddListener([this](TextList::Change change, int index) {
        switch (change) {
        case TextList::Change::Added:
            lstCountryFilter->addItem(QString::fromStdString(mCountries.Item(index)));
            break;
        case TextList::Change::Removed:
            // takeItem removes the row from the widget and hands it over, so it is deleted here;
            // index must be the row the TextList removed.
            delete lstCountryFilter->takeItem(index);
            break;
        case TextList::Change::Cleared:
            lstCountryFilter->clear();
            break;
        case TextList::Change::Selected:
            // In a list of several selections this only moves the current entry.
            lstCountryFilter->setCurrentRow(index, QItemSelectionModel::NoUpdate);
            break;
        case TextList::Change::Refresh:
            lstCountryFilter->repaint();
            break;
        }
    });

    // Every selection change rewrites txtSelectedCountry through ListClicked, including the
    // changes Activate makes.
    connect(lstCountryFilter, &QListWidget::itemSelectionChanged, this, [this] { ListClicked(); });
    connect(lstCountryFilter, &QListWidget::itemDoubleClicked, this, [this] { OkClicked(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { ResetClicked(); });
}

void frmCountryFilter::Load()
{
    // The guard turns later calls into no-ops, so the model's country list is erased only once,
    // before the first showing or the first GetAllCountryList.
    if (mLoaded)
        return;
    mLoaded = true;
    LoadForm();
    EraseCountryList();
}

void frmCountryFilter::showEvent(QShowEvent* event)
{
    Load();
    // Activate runs before the base show handling, so the stored selection is in place when the
    // window appears.
    Activate();
    Form::showEvent(event);
}

void frmCountryFilter::Activate()
{
    txtSelectedCountry->clear();
    // Moves the current row to the top without selecting it.
    if (lstCountryFilter->count() > 0)
        lstCountryFilter->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    const std::string stored = Settings::Text(SettingKey::CountryFilter);

    // Redrawing of the text box is held off while each selection below fires ListClicked, so it is
    // painted once with the final text.
    txtSelectedCountry->setUpdatesEnabled(false);
    // Names that are no longer in the setting end up unselected; the cleared selection also
    // empties the text box through ListClicked.
    lstCountryFilter->clearSelection();
    // "France, Italy": each comma and the character after it separate two names.
    size_t start = 0;
    while (start <= stored.size()) {
        const size_t comma = stored.find(',', start);
        // Worked: "France, Italy" has its comma at 6, giving "France"; start becomes 8 and the
        // search from there finds no comma, giving "Italy" and ending the loop. A stored text
        // ending in a single comma sets start past the end, which also ends it.
        const std::string name = stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const QString wanted = QString::fromStdString(name);
        for (int row = 0; row < lstCountryFilter->count(); ++row) {
            QListWidgetItem* item = lstCountryFilter->item(row);
            // Every row whose text equals the name is selected, so duplicate entries are all
            // chosen; a name with no row is skipped.
            if (item->text() == wanted)
                item->setSelected(true);
        }
        if (comma == std::string::npos)
            break;
        start = comma + 2;
    }
    txtSelectedCountry->setUpdatesEnabled(true);
}

void frmCountryFilter::ListClicked()
{
    QStringList chosen;
    for (int row = 0; row < lstCountryFilter->count(); ++row) {
        if (lstCountryFilter->item(row)->isSelected())
            chosen << lstCountryFilter->item(row)->text();
    }
    // Joined with ", ", the same form Activate splits, in row order rather than click order.
    txtSelectedCountry->setText(chosen.join(", "));
}

void frmCountryFilter::OkClicked()
{
    // The dialog is hidden first; the selection stays on the widget, so UpdateCountryList can
    // still read it afterwards.
    accept();
    UpdateCountryList();
}

void frmCountryFilter::CancelClicked()
{
    reject();
}

void frmCountryFilter::ResetClicked()
{
    // The list's selection is left as it is; the next showing selects again from the stored
    // setting through Activate.
    mModel.ResetCountryList();
    reject();
}

void frmCountryFilter::UpdateCountryList()
{
    // Names go to the model in row order; an empty selection gives the model an empty vector.
    std::vector<std::string> selected;
    for (int row = 0; row < lstCountryFilter->count(); ++row) {
        if (lstCountryFilter->item(row)->isSelected())
            selected.push_back(lstCountryFilter->item(row)->text().toStdString());
    }
    mModel.UpdateCountryList(selected);
}

void frmCountryFilter::EraseCountryList()
{
    mModel.EraseCountryList();
}

bool frmCountryFilter::CheckCountryList(const std::string& country)
{
    return mModel.CheckCountryList(country);
}

void frmCountryFilter::SetCountryList(const std::vector<std::string>& list)
{
    mModel.SetCountryList(list);
}

void frmCountryFilter::GetCountryList(std::vector<std::string>& list)
{
    mModel.GetCountryList(list);
}

void frmCountryFilter::GetAllCountryList(std::vector<std::string>& list)
{
    // Load runs first, so the one-time erase has happened before the model is asked for the full
    // country list.
    Load();
    mModel.GetAllCountryList(list);
}

void frmCountryFilter::LoadCountryList()
{
    LogList().Log(Say("Attendere Caricamento Dati ...", "Wait for Loading Data ..."));
    std::vector<std::string> countries;
    GetAllCountryList(countries);
    FillCountries(countries);
    // The stored filter is taken only after every country is in the list.
    mModel.LoadStoredCountryFilter();
}

void frmCountryFilter::FillCountries(const std::vector<std::string>& countries)
{
    // Redraw of the list is held off for the whole fill; each added line still reaches the widget
    // through the mCountries listener.
    lstCountryFilter->setUpdatesEnabled(false);
    for (const std::string& country : countries) {
        std::string line = country;
        bool itemPresent = true;
        ListUtility::AddLineOnList(mCountries, line, itemPresent);
        // Pending events get a turn after each country, while the list's redraw stays off until
        // the end.
        hooks::ProcessPendingEvents();
    }
    lstCountryFilter->setUpdatesEnabled(true);
}
