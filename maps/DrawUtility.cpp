/*
 * Paints the outline files and the Fronts table onto the map window's background layer. Each
 * drawing pass wraps the background painter in a PainterCanvas. That canvas adapts the
 * FrontsCanvas calls of OutlineReader and FrontsPlotter to QPainter, turning user units into
 * pixels by dividing by 10. SetForm must supply the window and bounds first; the public drawing
 * methods return at once without a window. The current point is shared with every canvas through
 * references, so it carries over from one file to the next.
 */
#include "maps/DrawUtility.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <vector>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/TextUtility.h"
#include "maps/FrontsPlotter.h"
#include "maps/MapCanvas.h"
#include "maps/OutlineReader.h"
#include "maps/frmMapBase.h"

namespace {

// A Windows colour number keeps red in the low byte, then green, then blue. For example 0xFF gives
// pure red.
QColor FromColourNumber(uint32_t number)
{
    return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                  static_cast<int>((number >> 16) & 0xFF));
}

// Draws in user units onto a painter in pixels; lines of one colour are gathered and drawn
// together.
class PainterCanvas : public FrontsCanvas {
public:
    PainterCanvas(QPainter& painter, double width, double height, double& currentX, double& currentY,
                  int penWidth)
        : mPainter(painter), mWidth(width), mHeight(height), mX(currentX), mY(currentY),
          mPenWidth(penWidth)
    {
    }
    // The destructor flushes whatever lines are still gathered. It runs at the end of the painting
    // lambda, while the painter is still active.
    ~PainterCanvas() override { Flush(); }
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    double ScaleWidth() const override { return mWidth; }
    double ScaleHeight() const override { return mHeight; }
    double CurrentX() const override { return mX; }
    void MoveTo(double x, double y) override
    {
        mX = x;
        mY = y;
    }
    void LineTo(double x, double y) override
    {
        // Lines are only gathered here; Flush draws them in one drawLines call with the colour in
        // force.
        mLines.emplace_back(mX / 10, mY / 10, x / 10, y / 10);
        mX = x;
        mY = y;
    }
    void SetLineColor(uint32_t color) override
    {
        // Gathered lines are flushed before the colour changes, so each batch keeps the colour it
        // was drawn with.
        Flush();
        mColor = FromColourNumber(color);
    }
    void PrintText(double x, double y, const std::string& text, uint32_t color) override
    {
        // Flushing before the text keeps the drawing order, so lines drawn earlier stay beneath
        // the text.
        Flush();
        QFont font("Comic Sans MS", 10);
        font.setBold(true);
        mPainter.setFont(font);
        mPainter.setPen(FromColourNumber(color));
        const QFontMetricsF metrics(font);
        // drawText takes a baseline, so the ascent is added to make y the text's top, as
        // FrontsCanvas defines it.
        mPainter.drawText(QPointF(x / 10, y / 10 + metrics.ascent()), QString::fromStdString(text));
    }
    void Flush()
    {
        if (mLines.empty())
            return;
        mPainter.setPen(QPen(mColor, mPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        mPainter.drawLines(mLines.data(), static_cast<int>(mLines.size()));
        mLines.clear();
    }

private:
    QPainter& mPainter;
    double mWidth;
    double mHeight;
    // These are references to the owner's CurrentX and CurrentY, so a MoveTo in one canvas is
    // still the starting point of the next canvas.
    double& mX;
    double& mY;
    int mPenWidth;
    QColor mColor{Qt::white};
    std::vector<QLineF> mLines;
};

}  // namespace

// The files are drawn in this order, so later files paint over earlier ones where they overlap.
const DrawUtility::OutlineFile DrawUtility::kOutlineFiles[6] = {
    {"Coast.pnt", 49152},   {"Island.pnt", 49152}, {"Country.pnt", 8421504},
    {"State.pnt", 8421504}, {"Lake.pnt", 12582912}, {"River.pnt", 12582912},
};

DrawUtility::DrawUtility() : mDb(std::make_unique<DBUtility>())
{
    mDb->ConnectDatabase(DBUtility::DefaultDatabasePath());
}

DrawUtility::~DrawUtility() = default;

void DrawUtility::SetForm(frmMapBase* form, float initLat, float initLong, float endLat, float endLong)
{
    DrawForm = form;
    InitLat = initLat;
    InitLong = initLong;
    EndLat = endLat;
    EndLong = endLong;
}

void DrawUtility::DrawAllDigitalMapFile()
{
    if (!DrawForm)
        return;
    hooks::BusyScope busy;
    const QString caption = DrawForm->windowTitle();
    // The window title shows a waiting text while the six files are drawn, and the old caption
    // comes back afterwards.
    DrawForm->setWindowTitle(QString::fromStdString(
        Say("Generazione Digitale Mappa.   Attendere ...", "Generating Digital MAP.   Waiting ...")));
    for (const OutlineFile& file : kOutlineFiles) {
        LineColor = file.color;
        DrawDigitalMapFile(file.name);
    }
    DrawForm->setWindowTitle(caption);
    DrawForm->Canvas()->update();
}

void DrawUtility::DrawDigitalMapFile(const std::string& fileName)
{
    const MapInfo& map = DrawForm->Geometry()->Map();
    const OutlineReader reader(InitLat, InitLong, EndLat, EndLong, MinLevel);
    const std::string path = paths::AppFolder() + fileName;
    bool read = true;
    // When the canvas has no background, the lambda never runs, read stays true and nothing is
    // logged.
    DrawForm->Canvas()->PaintBackground([&](QPainter& painter) {
        // Outlines use a pen 1 pixel wide, and the line colour is set before reading so the file's
        // first lines take LineColor.
        PainterCanvas canvas(painter, map.userWidth, map.userHeight, CurrentX, CurrentY, 1);
        canvas.SetLineColor(LineColor);
        read = reader.DrawFile(path, canvas);
    });
    if (!read)
        LogList().Log(Say("File della mappa non leggibile: ", "Map file not readable: ") + path);
}

bool DrawUtility::HasFrontsData()
{
    return FrontsPlotter::HasRows(*mDb);
}

void DrawUtility::DrawFronts()
{
    if (!DrawForm)
        return;
    hooks::BusyScope busy;
    const MapInfo& map = DrawForm->Geometry()->Map();
    // The rows are read once before painting, so the painter is not held open while the database
    // is read.
    const std::vector<FrontRow> rows = FrontsPlotter::ReadRows(*mDb);
    const FrontsPlotter plotter(InitLat, InitLong, EndLat, EndLong);
    DrawForm->Canvas()->PaintBackground([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Fronts get a 3-pixel pen with antialiasing, which sets them apart from the 1-pixel
        // outlines.
        PainterCanvas canvas(painter, map.userWidth, map.userHeight, CurrentX, CurrentY, 3);
        plotter.Draw(rows, canvas, TextUtility::Instance().Language());
    });
    DrawForm->EnableFrontsDescription();
}
