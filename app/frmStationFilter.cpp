#include "app/frmStationFilter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Language.h"
#include "core/MessageFilterModel.h"
#include "platform/WindowPlacement.h"

frmStationFilter& frmStationFilter::Instance()
{
    // Lives until the program ends, like the mask it holds.
    static frmStationFilter* dialog = new frmStationFilter(MessageFilterModel::Instance());
    return *dialog;
}

frmStationFilter::frmStationFilter(MessageFilterModel& model) : mModel(model)
{
    setObjectName("frmStationFilter");
    setWindowTitle("Filtro Tipo di Stazione");

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* boxes = new QVBoxLayout(Frame1);
    for (int i = 0; i < 3; ++i) {
        chkStation[i] = new QCheckBox(Frame1);
        chkStation[i]->setObjectName(QString("chkStation(%1)").arg(i));
        boxes->addWidget(chkStation[i]);
        connect(chkStation[i], &QCheckBox::toggled, this, [this, i] { chkStation_Click(i); });
    }
    cmkOK = new QPushButton("OK", this);
    cmkOK->setObjectName("cmkOK");
    cmkOK->setDefault(true);
    connect(cmkOK, &QPushButton::clicked, this, [this] {
        // What the boxes show, whatever the settings file holds by now.
        mModel.SetStationType(ShownMask());
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(cmkOK, 0, Qt::AlignHCenter);
}

uint8_t frmStationFilter::GetStationType()
{
    return mModel.GetStationType();
}

void frmStationFilter::showEvent(QShowEvent* event)
{
    LoadForm();
    // The setting as it is now: it may have been edited outside the program.
    mModel.LoadStoredStationType();
    const uint8_t mask = mModel.GetStationType();
    for (int i = 0; i < 3; ++i)
        chkStation[i]->setChecked((mask >> i) & 1);
    static const char* const english[3] = {"Sea Fixed Station (BUOY)", "Sea Mobile Station  (SHIP)",
                                           "Ground Station (LAND)"};
    static const char* const italian[3] = {"Stazione Fissa di Mare (BUOY)", "Stazione Mobile di Mare (SHIP)",
                                           "Stazione di Terra (LAND)"};
    const bool inEnglish = !Italian();
    for (int i = 0; i < 3; ++i)
        chkStation[i]->setText(inEnglish ? english[i] : italian[i]);
    placement::FitTitle(this);
    Form::showEvent(event);
}

void frmStationFilter::hideEvent(QHideEvent* event)
{
    UnloadForm();
    QDialog::hideEvent(event);
}

void frmStationFilter::chkStation_Click(int index)
{
    uint8_t mask = mModel.GetStationType();
    const auto bit = static_cast<uint8_t>(1u << index);
    mask = chkStation[index]->isChecked() ? (mask | bit) : (mask & ~bit);
    mModel.SetStationType(mask);
}

uint8_t frmStationFilter::ShownMask() const
{
    uint8_t mask = 0;
    for (int i = 0; i < 3; ++i)
        if (chkStation[i]->isChecked())
            mask |= static_cast<uint8_t>(1u << i);
    return mask;
}
