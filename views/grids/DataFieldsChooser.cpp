#include "views/grids/DataFieldsChooser.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Language.h"
#include "core/LogList.h"
#include "core/Settings.h"
#include "views/grids/GlobalView.h"
#include "views/grids/GridDesign.h"
#include "views/grids/GridState.h"

DataFieldsChooser::DataFieldsChooser(results::TableKind kind, QWidget* parent)
    : Form(parent),
      mDesign(GridDesign::Of(kind)),
      mLog(std::make_unique<LogList>())
{
    setObjectName(mDesign.chooserName);
    setModal(true);
    // Captions are set by code in the language in force; the dialog reads no language file.
    setProperty("ownCaptions", true);
    resize(300, 480);
    auto* layout = new QVBoxLayout(this);
    lstDataFields = new QListWidget(this);
    lstDataFields->setObjectName("lstDataFields");
    layout->addWidget(lstDataFields, 1);
    auto* buttons = new QHBoxLayout();
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    Form_Load();
}

DataFieldsChooser::~DataFieldsChooser() = default;

void DataFieldsChooser::Form_Load()
{
    RegisterForm();
    RefreshCaptions();
    std::vector<std::string> names;
    std::vector<std::string> keys;
    std::vector<bool> selection;
    GridState::Of(mDesign.kind).GetFieldsList(names, keys, selection, *mLog);
    for (size_t i = 0; i < names.size(); ++i) {
        if (keys[i].empty())
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(names[i]), lstDataFields);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(selection[i] ? Qt::Checked : Qt::Unchecked);
    }
    lstDataFields->setCurrentRow(0);
}

void DataFieldsChooser::RefreshCaptions()
{
    setWindowTitle(Italian() ? mDesign.chooserItalian : mDesign.chooserEnglish);
}

std::string DataFieldsChooser::MaskText(const std::vector<bool>& shown)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string mask;
    for (size_t d = 0; d < 20; ++d) {
        int value = 0;
        for (size_t b = 0; b < 4; ++b) {
            const size_t entry = 4 * d + b;
            if (entry < shown.size() && shown[entry])
                value |= 1 << b;
        }
        mask += kDigits[value];
    }
    return mask;
}

void DataFieldsChooser::cmdOK_Click()
{
    // The station and the record index stay, whatever was chosen.
    if (lstDataFields->count() > 0)
        lstDataFields->item(0)->setCheckState(Qt::Checked);
    if (lstDataFields->count() > mDesign.recordIndexEntry)
        lstDataFields->item(mDesign.recordIndexEntry)->setCheckState(Qt::Checked);
    std::vector<bool> shown;
    for (int i = 0; i < lstDataFields->count(); ++i)
        shown.push_back(lstDataFields->item(i)->checkState() == Qt::Checked);
    Settings::Store(mDesign.maskKey, MaskText(shown));
    // An open grid takes the new columns now, so its headers and cells stay together.
    if (GlobalView* grid = GlobalView::OpenWindow(mDesign.kind))
        grid->RebuildColumns();
    accept();
}

void DataFieldsChooser::cmdClose_Click() { reject(); }

void DataFieldsChooser::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RefreshCaptions();
    QDialog::changeEvent(event);
}
