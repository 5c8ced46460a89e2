#pragma once
// The country filter dialog: every country of the station table, the selected ones form the
// filter kept by MessageFilterModel. Loaded once (by the splash) and then only hidden.

#include <QDialog>
#include <string>
#include <vector>

#include "core/TextList.h"
#include "platform/Form.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class MessageFilterModel;

class frmCountryFilter : public Form<QDialog> {
    Q_OBJECT
public:
    // Creates the dialog object without loading or showing its window.
    static frmCountryFilter& Instance();

    void UpdateCountryList();
    void EraseCountryList();
    bool CheckCountryList(const std::string& country);
    void SetCountryList(const std::vector<std::string>& list);
    void GetCountryList(std::vector<std::string>& list);
    // Fills the list with every country of the station table and takes the stored filter.
    void LoadCountryList();
    void GetAllCountryList(std::vector<std::string>& list);
    // Adds the countries to the list (no duplicate search), redraw off meanwhile.
    void FillCountries(const std::vector<std::string>& countries);
    // The entries of lstCountryFilter, for the list helpers.
    TextList& CountryEntries() { return mCountries; }

    // Load step (language file, filter erased); runs once, at the first showing or use.
    void Load();
    bool Loaded() const { return mLoaded; }
    MessageFilterModel& Model() { return mModel; }

    QGroupBox* Frame2;
    QListWidget* lstCountryFilter;
    QLineEdit* txtSelectedCountry;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdReset;

protected:
    void showEvent(QShowEvent* event) override;

private:
    explicit frmCountryFilter(MessageFilterModel& model);
    void Activate();
    void ListClicked();
    void OkClicked();
    void CancelClicked();
    void ResetClicked();

    MessageFilterModel& mModel;
    TextList mCountries;
    bool mLoaded = false;
};
