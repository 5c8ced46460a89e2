#pragma once
// The drawing service of a map window: the six outline files of a zoomed view and the fronts
// of the United States map, painted onto the canvas's retained background layer with the
// bounds given by SetForm.

#include <cstdint>
#include <memory>
#include <string>

class DBUtility;
class frmMapBase;

class DrawUtility {
public:
    // Opens its own connection to the station database.
    DrawUtility();
    ~DrawUtility();
    DrawUtility(const DrawUtility&) = delete;
    DrawUtility& operator=(const DrawUtility&) = delete;

    void SetForm(frmMapBase* form, float initLat, float initLong, float endLat, float endLong);

    // Coast and Island in green, Country and State in grey, Lake and River in blue, from the
    // program folder; a file that cannot be read is logged and skipped.
    void DrawAllDigitalMapFile();
    // The Fronts table in bulletin order, then the legend shown.
    void DrawFronts();
    // Whether the Fronts table holds rows.
    bool HasFrontsData();
    // Drawing is retained on the background layer until the map picture is loaded again.
    void ClearDrawOnForm() {}

    uint32_t LineColor = 0;
    int16_t MinLevel = 1;

    // The outline files in drawing order, with their colours.
    struct OutlineFile {
        const char* name;
        uint32_t color;
    };
    static const OutlineFile kOutlineFiles[6];

private:
    void DrawDigitalMapFile(const std::string& fileName);

    frmMapBase* DrawForm = nullptr;
    float InitLat = 0;
    float InitLong = 0;
    float EndLat = 0;
    float EndLong = 0;
    // The current drawing point, kept between files as on the window.
    double CurrentX = 0;
    double CurrentY = 0;
    std::unique_ptr<DBUtility> mDb;
};
