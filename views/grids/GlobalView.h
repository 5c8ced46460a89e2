#pragma once
// The grid window of one result table, the one design of frmSynopGlobalView and
// frmMetarGlobalView: the rows in a table view with the chosen columns, the country combo, the
// display filters, the units box, sorting by a header click, the station tooltip, the sheet on
// a double click, the progress bar while filling, Export and Close. Tab leaves the list for the
// other controls, each with an access key, and Escape closes the window. A change of its table
// refills it. What outlives a closing
// lives in the grid's GridState; the window itself is made at each opening and deleted when
// it closes.

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "decoder/ResultRows.h"
#include "platform/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class GridDesign;
class GridState;
class GridTableModel;
class LogList;

class GlobalView : public Form<QWidget> {
    Q_OBJECT

public:
    ~GlobalView() override;

    // Opens the grid of `kind` modeless, or brings the open one to the front.
    static GlobalView* Open(results::TableKind kind);
    // The open grid of `kind`, or null.
    static GlobalView* OpenWindow(results::TableKind kind);

    results::TableKind Kind() const;
    GridState& State() { return mState; }
    GridTableModel& Model() { return *mModel; }

    // Controls (objectNames as named here).
    QTableView* lstGlobal = nullptr;
    QComboBox* cmbCountry = nullptr;
    QLabel* lblCountry = nullptr;
    std::vector<QCheckBox*> chkFilter;
    QCheckBox* chkUnits = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdClose = nullptr;
    QProgressBar* prgGlobalView = nullptr;
    QLabel* lblProgr = nullptr;
    QTimer* TimerToolTips = nullptr;
    // "NOREFRESH" while the window sets up its own controls.
    QString Tag;

    // Refills the list in table order with the filters, country and units in force.
    void RefreshGrid();
    // Takes the columns of the stored mask and refills: a chooser's OK while the grid is open.
    void RebuildColumns();

    // Handlers, also called by tests as a user's action would run them.
    void chkFilter_Click(int index);
    void chkUnits_Click();
    void cmbCountry_Click(int item);
    void lstGlobal_ColumnClick(int column);
    void lstGlobal_Click();
    void lstGlobal_DblClick();
    void cmdExport_Click();
    void TimerToolTips_Timer();
    // The window caption and the country label in the language in force.
    void RefreshCaptions();

    // Test seam: the save dialog; returns the chosen path or an empty text.
    std::function<QString()> ChooseExportFile;

protected:
    explicit GlobalView(results::TableKind kind);
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void Form_Unload();
    void ShowColumns();
    // The sheet of list row `listRow` (none for -1), by the row's record number.
    void OpenSheetOf(int listRow);
    void AddCountries(const std::vector<std::string>& countries);

    const GridDesign& mDesign;
    GridState& mState;
    std::unique_ptr<LogList> mLog;
    GridTableModel* mModel = nullptr;
    Qt::SortOrder mSortOrder = Qt::AscendingOrder;  // the list's order, ascending at each opening
    bool mFilled = false;  // the list holds rows, not the placeholder
    results::ListenerId mListener = 0;
};
