#include "app/frmLanguage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "app/ProductInfo.h"
#include "core/Language.h"
#include "core/Settings.h"
#include "core/TextUtility.h"
#include "platform/LanguageFile.h"
#include "platform/OldOptionGroup.h"
#include "platform/QtTranslations.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"

frmLanguage::frmLanguage(QWidget* parent)
    : Form(parent)
{
    setObjectName("frmLanguage");
    setWindowTitle("Lingua");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* options = new QVBoxLayout(Frame1);
    const char* captions[] = {"    Italiano    ", "    English     "};
    auto* family = new OldOptionGroup("Option", 2, QString(), Frame1);
    for (int index = 0; index < 2; ++index) {
        QRadioButton* option = family->Button(index);
        option->setText(captions[index]);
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
    placement::FitTitle(this);
}

void frmLanguage::Form_Load()
{
    LoadForm();
    // Any stored value but 0 is English; the dialog offers 0 and 1 only.
    mOpening = IsItalian(Settings::Language()) ? 0 : 1;
    mPending = mOpening;
    mLoading = true;
    if (Option[mOpening]->isChecked())
        Option_Click(mOpening);
    else
        Option[mOpening]->setChecked(true);
    mLoading = false;
    // The keys start from the language in force, not from the first option.
    Option[mOpening]->setFocus();
}

void frmLanguage::Option_Click(int index)
{
    // The selection made by the opening itself writes nothing.
    if (!mLoading)
        Settings::StoreLanguage(index == 0 ? 0 : 1);
    mPending = index == 0 ? 0 : 1;
}

void frmLanguage::cmdOK_Click()
{
    if (mPending != mOpening) {
        TextUtility::Instance().SetLanguage(mPending);
        QtTranslations::Apply(mPending);
        for (QWidget* window : WindowRegistry::Windows()) {
            // Windows that read no language file set their own captions.
            if (window->property("ownCaptions").toBool()) {
                QEvent change(QEvent::LanguageChange);
                QCoreApplication::sendEvent(window, &change);
            } else {
                ReadLabel(window);
            }
        }
        if (MainWindow::Exists()) {
            MainWindow::Instance().AlignCaptionForVersion();
            MainWindow::Instance().RefreshStatusBar();
        }
    }
    accept();
}
