/*
 * Builds four sunken label panels, with panel 2 taking the spare width, and a one-second timer
 * that writes the local time into panel 3 and the date into panel 4. Panels are numbered from 1.
 */
#include "app/MainStatusBar.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("StatusBar");
    setSizeGripEnabled(false);
    // Panel widths at design, in pixels: 2500, 2500, 900 and 1395 twips.
    const std::array<int, 4> widths = {167, 167, 60, 93};
    for (size_t i = 0; i < mPanels.size(); ++i) {
        mPanels[i] = new QLabel(this);
        mPanels[i]->setObjectName(QString("Panel%1").arg(i + 1));
        mPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        mPanels[i]->setMinimumWidth(widths[i]);
        // Panels 3 and 4, the clock panels, are centred.
        if (i >= 2)
            mPanels[i]->setAlignment(Qt::AlignCenter);
        addWidget(mPanels[i], i == 1 ? 1 : 0);
    }
    // Filled at once so the clock is not blank for the first second.
    RefreshClock();
    auto* clock = new QTimer(this);
    clock->setInterval(1000);
    connect(clock, &QTimer::timeout, this, [this] { RefreshClock(); });
    clock->start();
}

void MainStatusBar::SetPanelText(int panel, const QString& text)
{
    // Panel 0 or 5, for example, is ignored.
    if (panel < 1 || panel > static_cast<int>(mPanels.size()))
        return;
    mPanels[static_cast<size_t>(panel - 1)]->setText(text);
}

QString MainStatusBar::PanelText(int panel) const
{
    if (panel < 1 || panel > static_cast<int>(mPanels.size()))
        return {};
    return mPanels[static_cast<size_t>(panel - 1)]->text();
}

void MainStatusBar::RefreshClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    SetPanelText(3, now.toString("HH:mm"));
    SetPanelText(4, now.toString("dd/MM/yyyy"));
}
