#pragma once
// The column chooser of a grid, the one design of frmSynopDataFields and frmMetarDataFields:
// a list of the grid's column captions with a tick per shown column. OK stores the ticks as
// the grid's hexadecimal column mask (the station and record-index columns always kept) and
// gives an open grid its new columns at once; Close stores nothing.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "decoder/ResultRows.h"
#include "platform/Form.h"

class QListWidget;
class QPushButton;
class GridDesign;
class LogList;

class DataFieldsChooser : public Form<QDialog> {
    Q_OBJECT

public:
    ~DataFieldsChooser() override;

    QListWidget* lstDataFields = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdOK_Click();
    void cmdClose_Click();
    // The window caption in the language in force.
    void RefreshCaptions();

    // The mask of 20 upper-case hexadecimal digits for shown flags of entries 0, 1, ...
    static std::string MaskText(const std::vector<bool>& shown);

protected:
    explicit DataFieldsChooser(results::TableKind kind, QWidget* parent);
    void changeEvent(QEvent* event) override;

private:
    void Form_Load();

    const GridDesign& mDesign;
    std::unique_ptr<LogList> mLog;
};
