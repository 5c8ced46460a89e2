#pragma once
// The decoding progress window. Showing it runs the whole decoding of the main window's
// mFileName before Show() returns; the decoders move its bar, labels and lists through the
// DecodeProgress interface. It then carries the Tag "UNLOADME": the code that showed it
// clears the Tag and unloads it, which gives the main window its menus back.

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Hooks.h"
#include "core/TextList.h"
#include "platform/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class MeteoDecode;
class TextListModel;

class frmDecode : public Form<QDialog>, public DecodeProgress {
    Q_OBJECT

public:
    // The one progress window, created without being loaded or shown.
    static frmDecode& Instance();
    ~frmDecode() override;

    // Load step: language file, Tag, filters and file name, menus of the main window
    // disabled, then the whole decoding run of the main window's file name.
    void Show();
    // Gives the main window its menus back, empties its mFileName, hides the window.
    void Unload();
    bool IsLoaded() const { return mLoaded; }
    bool Running() const { return mRunning; }

    QString Tag;

    // The window's decoder, made at its first use.
    MeteoDecode& Decoder();

    // Mask texts of the stored filters: quadrants "NE ", "SE ", "SW ", "NW " for the bits
    // 1, 2, 4, 8; station kinds "Buoy ", "Ship ", "Land " for 1, 2, 4. "" for none.
    static std::string GetQuadrantFilterText(const std::string& mask);
    static std::string GetStationTypeFilterText(const std::string& mask);
    // The text after the last "/" of a path; "" when there is none.
    static std::string GetFileNameFromPath(const std::string& path);

    // DecodeProgress: values are kept at once and shown at most 20 times a second, the
    // controls whose value changed alone.
    void SetMaximum(int64_t bytes) override;
    void SetPosition(int64_t bytes) override;
    void SetLabel(DecodeLabel label, const std::string& text) override;
    TextList& Countries() override { return mCountries; }
    TextList& Stations() override { return mStations; }
    void ShowReport() override;

    // Texts as last given by the decoder, shown or not yet.
    const std::string& LabelText(DecodeLabel label) const;
    int64_t Position() const { return mPosition; }
    int64_t Maximum() const { return mMaximum; }
    // Number of times the last run's changes were put on screen.
    int Repaints() const { return mRepaints; }

    // Milliseconds on a steady clock, from which the window spaces its repaints. An empty
    // clock gives the steady clock back.
    using Clock = std::function<int64_t()>;
    void SetClock(Clock clock);

    QGroupBox* Frame1 = nullptr;  // file and filters
    QGroupBox* Frame2 = nullptr;  // last message
    QGroupBox* Frame3 = nullptr;  // selections
    QLineEdit* txtFile = nullptr;
    QLineEdit* txtCountryFilter = nullptr;
    QLineEdit* txtQuadrantFilter = nullptr;
    QLineEdit* txtStationFilter = nullptr;
    QProgressBar* prgFile = nullptr;
    QLabel* lblBytes = nullptr;
    QLabel* lblPercent = nullptr;
    QLabel* lblMsgNum = nullptr;
    QLabel* lblCountryNum = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblSender = nullptr;
    QLabel* lblSenderCity = nullptr;
    QLabel* lblMsgId = nullptr;
    QLabel* lblDay = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblCountry = nullptr;
    QLabel* lblWMO = nullptr;
    QListView* lstCountry = nullptr;
    QListView* lstWMO = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    frmDecode();
    void BuildControls();
    QLabel* LabelOf(DecodeLabel label) const;
    // Puts the kept values and the lines added to the lists into the controls (the last line
    // selected and in view), which repaints those whose value changed, when the last paint is
    // old enough (or at once with force).
    void Paint(bool force);
    int64_t Now() const;

    std::unique_ptr<MeteoDecode> mDecoder;
    TextList mCountries;
    TextList mStations;
    TextListModel* mCountryRows = nullptr;  // the models of lstCountry and lstWMO
    TextListModel* mStationRows = nullptr;
    std::array<std::string, 10> mLabels;
    int64_t mMaximum = 0;
    int64_t mPosition = 0;
    int mBarScale = 1;  // bytes per bar step, for files beyond the bar's range
    Clock mClock;
    int64_t mLastPaint = 0;      // ms on the clock
    int64_t mPaintInterval = 0;  // ms from the last repaint to the next
    int mRepaints = 0;
    bool mDirty = false;
    bool mLoaded = false;
    bool mRunning = false;
};
