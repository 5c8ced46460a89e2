#pragma once
// The painted area of a map window: the map picture as a retained background layer (other
// layers such as outlines and fronts are painted onto it and stay until it is reset), one
// marker and one label per station row, the highlighted label on top. Positions come in the
// map's user units (a tenth of a pixel). Hit-testing goes through a grid of cells, so a
// pointer move looks only at the labels of its cell.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "maps/LabelPlaces.h"
#include "maps/MapGeometry.h"

class MapCanvas : public QWidget {
    Q_OBJECT

public:
    explicit MapCanvas(QWidget* parent = nullptr);

    // The map area is exactly the picture's size; a null picture gives a plain area of `size`.
    void SetPicture(const QImage& picture, QSize size);
    void ClearPicture();
    // Paints onto the retained background layer (outlines, fronts); ResetBackground goes back
    // to the plain picture.
    void PaintBackground(const std::function<void(QPainter&)>& paint);
    void ResetBackground();
    const QPixmap& Background() const { return mBackground; }

    // Label state: just loaded, emptied by its first placing, or placed at one of four places.
    enum LabelState { kLoaded = LabelPlaces::kLoaded, kUnplaced = LabelPlaces::kUnplaced };

    // Labels 0 to count - 1, each with an empty text and in the loaded state; markers none.
    void LoadStations(int count);
    void UnloadStations();
    int StationCount() const { return static_cast<int>(mStations.size()); }
    // Nothing: the station has no place on the map (no position), and neither marker nor label.
    void SetStationPoint(int index, std::optional<MapPoint> point);
    MapPoint StationPoint(int index) const { return mStations.at(static_cast<size_t>(index)).point; }

    void SetLabelOffset(int x, int y);
    void SetLabelFont(const QFont& font);
    const QFont& LabelFont() const { return mFont; }
    void UnloadMarkers();
    // A marker of the given colour; nothing: the template's colour.
    void PlaceMarker(int index, std::optional<QColor> color);
    bool HasMarker(int index) const { return mStations.at(static_cast<size_t>(index)).hasMarker; }
    QColor MarkerColor(int index) const { return mStations.at(static_cast<size_t>(index)).markerColor; }
    static QColor TemplateMarkerColor();

    void ClearLabelTexts();
    void SetLabelText(int index, const QString& text);
    QString LabelText(int index) const { return mStations.at(static_cast<size_t>(index)).text; }
    // Placing: an empty text becomes "  -   " unless the label was just loaded; the text
    // is passed through `transform` (unit stripping) when not empty; place 0.
    void PlaceLabel(int index, const std::function<QString(const QString&)>& transform = {});
    // The right-click cycle: place 0 -> 1 -> 2 -> 3 -> 0; other states stay.
    void NextLabelPlace(int index);
    int LabelPlace(int index) const { return mStations.at(static_cast<size_t>(index)).place; }
    QRectF LabelRect(int index) const;  // in pixels
    void SetLabelsEnabled(bool enabled) { mLabelsEnabled = enabled; }

    // The highlight of one label (black text on an opaque background), or none.
    void Highlight(int index, QColor background);
    void ClearHighlight();
    int Highlighted() const { return mHighlighted; }
    QColor HighlightColor() const { return mHighlightColor; }
    // Tooltip of a label, shown as plain text.
    void SetLabelToolTip(int index, const QString& text);

    // Background colour of a map without a picture.
    void SetPlainColor(QColor color) { mPlainColor = color; }

    // Painted over labels: the zoom rectangle and the measured line, in user units; nothing
    // hides them. Only the area they cover is repainted.
    void SetZoomRect(std::optional<QRectF> user);
    void SetMeasureLine(std::optional<QLineF> user);
    std::optional<QRectF> ZoomRect() const { return mZoomRect; }
    std::optional<QLineF> MeasureLine() const { return mMeasureLine; }

    // The topmost label with a text under a point in pixels, or -1.
    int LabelAt(QPointF pixel) const;
    QPointF LabelCentre(int index) const { return LabelRect(index).center(); }

signals:
    void labelPressed(int index, Qt::MouseButton button);
    void labelHovered(int index);
    void pointerMoved(QPointF user);  // over the map, not over a label
    void mapClicked(QPointF user);    // left button over the map, not over a label

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Station {
        MapPoint point{0, 0};
        bool placed = true;
        QString text;
        int place = kLoaded;
        float width = 0;  // of the text, in pixels
        bool hasMarker = false;
        QColor markerColor;
        QRect cells;  // hit-test cells the label is filed in (empty: none)
    };
    Station& At(int index) { return mStations.at(static_cast<size_t>(index)); }
    QPointF PlaceOffset(int place) const;
    void FileLabel(int index);
    void UnfileLabel(int index);
    void InvalidateStations();
    void RepaintLabel(int index);
    void DrawStations(QPainter& painter) const;
    float TextWidth(const QString& text);

    QRect OverlayArea(const std::optional<QRectF>& rect, const std::optional<QLineF>& line) const;

    QImage mPicture;
    QColor mPlainColor{0, 0, 96};
    std::optional<QRectF> mZoomRect;
    std::optional<QLineF> mMeasureLine;
    QPixmap mBackground;
    QPixmap mStationLayer;
    bool mLayerDirty = true;
    std::vector<Station> mStations;
    // Hit-test cells of kCell pixels, each listing the labels that cover part of it.
    std::vector<std::vector<int>> mCells;
    int mColumns = 1;
    int mRows = 1;
    QFont mFont;
    QFontMetricsF mMetrics{QFont()};
    QHash<QString, float> mWidths;  // label widths by text: most labels repeat a few texts
    float mLabelHeight = 12;
    QPoint mLabelOffset{-50, -100};
    bool mLabelsEnabled = true;
    int mHighlighted = -1;
    int mFront = -1;  // the label last brought to the front
    QColor mHighlightColor;
    int mToolTipLabel = -1;
    QString mToolTip;
};
