#pragma once
// The main window's status bar: panels 1 and 2 are texts, 3 the time, 4 the date, kept by a
// clock that ticks every second.

#include <QStatusBar>
#include <QString>

#include <array>

class QLabel;

class MainStatusBar : public QStatusBar {
public:
    explicit MainStatusBar(QWidget* parent);

    // Panels 1 to 4; other numbers are passed over.
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;

private:
    void RefreshClock();

    std::array<QLabel*, 4> mPanels{};
};
