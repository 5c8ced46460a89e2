#pragma once
// What both single-station sheets share: the identification frame with the station list that
// doubles as navigator, the command frame (Next, Previous, Print Report, Cancel), the tab
// control with the report text and the "Empty" page, and the steps around every row display.
// A sheet reads its result table only through ResultRows.h, when it shows a row.

#include <QHash>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "decoder/ResultRows.h"
#include "platform/Form.h"

class QGridLayout;
class QImage;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class LogList;
class OldComboBox;
class OldTabControl;
class ReportPrinter;

class SheetFrame : public Form<QWidget> {
    Q_OBJECT

public:
    ~SheetFrame() override;

    // Index of the row on screen.
    int16_t CurrentRecord = 0;

    // Controls of the frame.
    OldComboBox* cmbWmoId = nullptr;
    QLabel* lblWmoId = nullptr;
    QLabel* lblICAO = nullptr;
    QGroupBox* Frame1 = nullptr;
    QWidget* FrameCommand = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdReport = nullptr;
    QPushButton* cmdCancel = nullptr;
    OldTabControl* tabDatiMeteo = nullptr;
    QPlainTextEdit* txtMessage = nullptr;

    // A text box of the window by its name; null when there is none.
    QLineEdit* Box(const QString& name) const { return mBoxes.value(name); }
    QString BoxText(const QString& name) const;
    bool IsLoaded() const { return mLoaded; }
    // Shown (restored when minimized), raised above the other windows and given the focus.
    void BringToFront();

    // Handlers of the frame's controls, as a click runs them.
    void cmbWmoId_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdReport_Click();
    void cmdCancel_Click();

    // Where "Print Report" prints; null: the default printer.
    static void SetPrinter(ReportPrinter* printer);

    static constexpr int kEmptyTab = 5;
    static constexpr int kMessageTab = 4;

protected:
    SheetFrame(const QString& formName, results::TableKind kind);

    // The steps of the public Show operation: loads the window when it is not open, then
    // selects entry `index` of the station list, which shows that row. An index outside the
    // table's rows shows nothing.
    void ShowRecord(int16_t index);

    // The sheet's own parts.
    virtual QString EntryText(int row) const = 0;
    virtual void ShowCurrentRecord() = 0;
    virtual std::array<const char*, 5> TabCaptions(bool english) const = 0;
    // A step of the load before the focus goes to Cancel.
    virtual void LoadExtra() {}

    int RowCount() const { return results::RowCount(mKind); }

    // Building the window.
    QLineEdit* AddBox(QGridLayout* grid, int row, int column, const QString& labelName,
                      const QString& caption, const QString& boxName, int columnSpan = 1);
    // A read-only text box known to the window by its name.
    QLineEdit* NewBox(QWidget* parent, const QString& name);
    QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption);
    QGroupBox* AddGroup(QWidget* parent, const QString& name, const QString& caption);
    // A frame of labelled boxes, `columns` to a row; an empty label name puts no label.
    struct Field {
        const char* label;
        const char* caption;
        const char* box;
    };
    QGroupBox* AddFields(QWidget* parent, const QString& name, const QString& caption, int columns,
                         std::initializer_list<Field> fields);
    // Page `tab` of the tab control.
    QWidget* Page(int tab) const;
    // Tab captions 0 to 5 as the design has them.
    void SetDesignTabs(const std::array<const char*, 6>& captions);

    // Steps of a row display.
    void BeginRow();
    // A header caption that the row chooses, said in the language in force. The label keeps
    // both texts: a language switch says it again, also on a sheet with no row on screen.
    void SetHeaderCaption(QLabel* label, const char* italian, const char* english);
    void SetBox(const QString& name, const std::string& text);
    // Every text box whose name begins with `prefix` (exact case) emptied.
    void ClearBoxes(const QString& prefix);
    // txtMessage, caption, Next/Previous and tooltips.
    void FinishRow(const std::string& messageText);
    // Every text box's tooltip is its whole text.
    void RefreshToolTips();
    // A failing step shows its description in a critical box; the caller goes on.
    static void Trap(const std::function<void()>& step);
    // A failing step is passed over.
    static void Skip(const std::function<void()>& step);

    // English when the language in force is not 0.
    static bool English();
    static QString Say(const char* italian, const char* english);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // The language file and the tab captions of the language in force.
    void ApplyCaptions();
    // The opening's fill logs its loading; the refills after a change of the table log
    // nothing.
    void FillWmoIdList(bool logLoading = false);
    void OnTableChanged(results::TableKind kind);
    void ShowNothing();
    // The window's image without scrolling: the selected page whole.
    QImage ReportImage();

    struct Caption {
        const char* italian;
        const char* english;
    };
    QHash<QLabel*, Caption> mHeaderCaptions;
    results::TableKind mKind;
    std::unique_ptr<LogList> mLog;
    QHash<QString, QLineEdit*> mBoxes;
    std::vector<QLineEdit*> mBoxOrder;
    int mListRows = -1;      // rows the station list was built for; -1 never built
    bool mListStale = true;  // the table changed since the list was built
    bool mLoaded = false;
    results::ListenerId mListener = 0;
};
