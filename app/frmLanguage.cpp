#include "app/frmLanguage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ProductInfo.h"
#include "app/frmMain.h"
#include "core/GenericUtility.h"
#include "core/Runtime.h"
#include "core/TextUtility.h"
#include "platform/LanguageFile.h"
#include "platform/WindowRegistry.h"

frmLanguage::frmLanguage(QWidget* parent)
    : QDialog(parent), mSettings(std::make_unique<GenericUtility>())
{
    setObjectName("frmLanguage");
    setWindowTitle("Lingua");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* options = new QVBoxLayout(Frame1);
    const char* captions[] = {"    Italiano    ", "    English     "};
    for (int index = 0; index < 2; ++index) {
        auto* option = new QRadioButton(captions[index], Frame1);
        option->setObjectName("Option");
        options->addWidget(option);
        // A selection made in code counts as a click, as a user's does.
        connect(option, &QRadioButton::toggled, this, [this, index](bool checked) {
            if (checked)
                Option_Click(index);
        });
        Option[static_cast<size_t>(index)] = option;
    }
    layout->addWidget(Frame1);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    Form_Load();
}

frmLanguage::~frmLanguage() { WindowRegistry::Remove(this); }

void frmLanguage::Form_Load()
{
    WindowRegistry::Add(this);
    // Any stored value but 0 is English; the dialog offers 0 and 1 only.
    uint8_t stored = 1;
    const std::string text = runtime::TrimCopy(mSettings->GetParameter("Language"));
    if (!text.empty() && runtime::StoreByte(runtime::LeadingNumber(text), stored) && stored == 0)
        mOpening = 0;
    else
        mOpening = 1;
    mPending = mOpening;
    if (Option[mOpening]->isChecked())
        Option_Click(mOpening);
    else
        Option[mOpening]->setChecked(true);
    ReadLabel(this);
}

void frmLanguage::Option_Click(int index)
{
    mSettings->SetParameter("Language", index == 0 ? "0" : "1");
    mPending = index == 0 ? 0 : 1;
}

void frmLanguage::cmdOK_Click()
{
    if (mPending != mOpening) {
        TextUtility::Instance().SetLanguage(mPending);
        for (QWidget* window : WindowRegistry::Windows()) {
            // Windows that read no language file set their own captions.
            if (window->property("ownCaptions").toBool()) {
                QEvent change(QEvent::LanguageChange);
                QCoreApplication::sendEvent(window, &change);
            } else {
                ReadLabel(window);
            }
        }
        if (frmMain::Exists())
            frmMain::Instance().AlignCaptionForVersion();
    }
    accept();
}
