#pragma once
// The splash window: product name and version, the start-up log lines, and the country
// filter dialog filled before it closes. Closing arms the main window's station-table check.

#include <QDialog>

#include "platform/Form.h"

class QFrame;
class QLabel;
class QTimer;

class frmInit : public Form<QDialog> {
    Q_OBJECT
public:
    // parent: the main window (its caption and TimerLoadWMO are set from here).
    explicit frmInit(QWidget* parent);

    void PreloadCountryFilter();
    bool Loading() const { return mLoading; }

    QFrame* Frame1;
    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblCompany;
    QLabel* lblWarning;
    QLabel* lblDistribution;
    QLabel* lblGraphics;
    QLabel* lblAction;
    QTimer* TimerGraph;
    QTimer* tmrInit;
    QTimer* tmrAuto;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Form_Load();
    void CloseSplash();
    void tmrInit_Timer();
    QString WaitText() const;

    bool mLoading = false;
    bool mClosing = false;
};
