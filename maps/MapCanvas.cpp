/*
 * A map widget drawn in layers. The picture is kept as a retained background pixmap, which
 * PaintBackground can draw on. Station markers and labels go into a transparent layer that is
 * rebuilt only when InvalidateStations marks it dirty. The front label and the zoom and measure
 * overlays are painted on top each time. Labels are filed in a grid of 64-pixel cells for hit
 * testing. Every change to a label's text, point, place or font must unfile it before the change
 * and file it again after, because the grid holds the cells of its old rectangle. Mouse and
 * tooltip events become label signals or pointer positions in user units.
 */
#include "maps/MapCanvas.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// A label is filed in every cell its rectangle touches, so LabelAt only tests the labels of one
// cell.
constexpr int kCell = 64;
// A marker is a square of 3 pixels, 3 pixels below the station's point.
constexpr qreal kMarkerSide = 3;
constexpr qreal kMarkerDrop = 3;
const QString kEmptyMark = QStringLiteral("  -   ");

}  // namespace

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetLabelFont(font());
}

QColor MapCanvas::TemplateMarkerColor()
{
    return QColor(64, 64, 64);
}

void MapCanvas::SetPicture(const QImage& picture, QSize size)
{
    if (!picture.isNull()) {
        size = picture.size();
    }
    mPicture = picture;
    setFixedSize(size);
    // The grid count rounds up: a width of 130 gives (130 + 63) / 64 = 3 columns. The max keeps at
    // least one cell for an empty size.
    mColumns = std::max(1, (size.width() + kCell - 1) / kCell);
    mRows = std::max(1, (size.height() + kCell - 1) / kCell);
    mCells.assign(static_cast<size_t>(mColumns * mRows), {});
    // The old grid was just replaced, so stale cell ranges are dropped rather than unfiled, which
    // would index the new grid with old cells.
    for (Station& station : mStations) {
        station.cells = QRect();
    }
    for (int i = 0; i < StationCount(); ++i) {
        FileLabel(i);
    }
    // A new picture discards anything drawn on the background before.
    ResetBackground();
}

void MapCanvas::ClearPicture()
{
    mPicture = QImage();
    mBackground = QPixmap();
    InvalidateStations();
}

void MapCanvas::ResetBackground()
{
    // The pixmap is sized to the widget, which SetPicture has just fixed. Without a picture, it is
    // filled with the plain colour.
    mBackground = QPixmap(size());
    if (mPicture.isNull()) {
        mBackground.fill(mPlainColor);
    } else {
        mBackground.convertFromImage(mPicture);
    }
    update();
}

void MapCanvas::PaintBackground(const std::function<void(QPainter&)>& paint)
{
    // Without a background there is nothing to draw on, and the callback is not called.
    if (mBackground.isNull()) {
        return;
    }
    QPainter painter(&mBackground);
    paint(painter);
    update();
}

void MapCanvas::LoadStations(int count)
{
    // Clearing first empties the grid and the highlight, front and tooltip indices, which could
    // otherwise point past the new stations.
    UnloadStations();
    mStations.resize(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < StationCount(); ++i) {
        FileLabel(i);
    }
    InvalidateStations();
}

void MapCanvas::UnloadStations()
{
    mStations.clear();
    for (auto& cell : mCells) {
        cell.clear();
    }
    mHighlighted = -1;
    mFront = -1;
    mToolTipLabel = -1;
    InvalidateStations();
}

void MapCanvas::SetStationPoint(int index, std::optional<MapPoint> point)
{
    UnfileLabel(index);
    Station& station = At(index);
    station.placed = point.has_value();
    station.point = point.value_or(MapPoint{0, 0});
    // A station that loses its point loses its marker too.
    station.hasMarker = station.hasMarker && station.placed;
    FileLabel(index);
    InvalidateStations();
}

void MapCanvas::SetLabelOffset(int x, int y)
{
    mLabelOffset = {x, y};
}

void MapCanvas::SetLabelFont(const QFont& font)
{
    mFont = font;
    mMetrics = QFontMetricsF(mFont);
    // Cached widths belong to the old font. Each label is refiled because its width and the common
    // height change its rectangle.
    mWidths.clear();
    mLabelHeight = static_cast<float>(mMetrics.height());
    for (int i = 0; i < StationCount(); ++i) {
        UnfileLabel(i);
        At(i).width = TextWidth(At(i).text);
        FileLabel(i);
    }
    InvalidateStations();
}

void MapCanvas::UnloadMarkers()
{
    for (Station& station : mStations) {
        station.hasMarker = false;
    }
    InvalidateStations();
}

void MapCanvas::PlaceMarker(int index, std::optional<QColor> color)
{
    Station& station = At(index);
    // A marker is only shown for a station that has a point.
    station.hasMarker = station.placed;
    station.markerColor = color.value_or(TemplateMarkerColor());
    InvalidateStations();
}

void MapCanvas::ClearLabelTexts()
{
    for (Station& station : mStations) {
        station.text.clear();
        station.width = 0;
        station.cells = QRect();
    }
    for (auto& cell : mCells) {
        cell.clear();
    }
    ClearHighlight();
    InvalidateStations();
}

// Widths are cached per text, since many stations share the same label text.
float MapCanvas::TextWidth(const QString& text)
{
    const auto found = mWidths.constFind(text);
    if (found != mWidths.constEnd()) {
        return *found;
    }
    const auto width = static_cast<float>(mMetrics.horizontalAdvance(text));
    mWidths.insert(text, width);
    return width;
}

void MapCanvas::SetLabelText(int index, const QString& text)
{
    UnfileLabel(index);
    Station& station = At(index);
    station.text = text;
    station.width = TextWidth(text);
    FileLabel(index);
    InvalidateStations();
}

void MapCanvas::PlaceLabel(int index, const std::function<QString(const QString&)>& transform)
{
    UnfileLabel(index);
    Station& station = At(index);
    QString text = station.text;
    // An empty label shows the mark "  -   ", except at its first placing after loading. The
    // transform only applies to a label that has text.
    if (text.isEmpty()) {
        if (station.place != kLoaded) {
            text = kEmptyMark;
        } else {
            station.place = kUnplaced;
        }
    } else if (transform) {
        text = transform(text);
    }
    // The width is measured again only when the text really changed.
    if (text != station.text) {
        station.text = text;
        station.width = TextWidth(text);
    }
    // Every placing returns the label to place 0, the loaded offset.
    station.place = 0;
    FileLabel(index);
    InvalidateStations();
}

void MapCanvas::NextLabelPlace(int index)
{
    Station& station = At(index);
    // A label not yet placed does not take part in the right-click cycle.
    if (station.place < 0) {
        return;
    }
    UnfileLabel(index);
    station.place = LabelPlaces::Next(station.place);
    FileLabel(index);
    InvalidateStations();
}

QPointF MapCanvas::PlaceOffset(int place) const
{
    const MapPoint offset = LabelPlaces::Offset(place, mLabelOffset.x(), mLabelOffset.y());
    return {MapGeometry::ToPixels(offset.x), MapGeometry::ToPixels(offset.y)};
}

QRectF MapCanvas::LabelRect(int index) const
{
    const Station& station = mStations.at(static_cast<size_t>(index));
    const QPointF topLeft = QPointF(MapGeometry::ToPixels(station.point.x),
                                    MapGeometry::ToPixels(station.point.y)) +
                            PlaceOffset(station.place);
    // The rectangle is 2 pixels wider than the text, which is drawn 1 pixel in from the left.
    return {topLeft, QSizeF(station.width + 2, mLabelHeight)};
}

void MapCanvas::FileLabel(int index)
{
    Station& station = At(index);
    station.cells = QRect();
    if (station.text.isEmpty() || !station.placed || mCells.empty()) {
        return;
    }
    const QRectF rect = LabelRect(index);
    // Cell indices are clamped so a rectangle partly off the widget files in its edge cells. For
    // example, left -10 gives floor(-0.16) = -1, which clamps to column 0.
    const int left = std::clamp(static_cast<int>(std::floor(rect.left() / kCell)), 0, mColumns - 1);
    const int right = std::clamp(static_cast<int>(std::floor(rect.right() / kCell)), 0, mColumns - 1);
    const int top = std::clamp(static_cast<int>(std::floor(rect.top() / kCell)), 0, mRows - 1);
    const int bottom = std::clamp(static_cast<int>(std::floor(rect.bottom() / kCell)), 0, mRows - 1);
    // A rectangle wholly outside the grid is not filed, and its cells stay empty so UnfileLabel
    // skips it.
    if (rect.right() < 0 || rect.bottom() < 0 || rect.left() >= mColumns * kCell ||
        rect.top() >= mRows * kCell) {
        return;
    }
    station.cells = QRect(QPoint(left, top), QPoint(right, bottom));
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            mCells[static_cast<size_t>(row * mColumns + column)].push_back(index);
        }
    }
}

void MapCanvas::UnfileLabel(int index)
{
    Station& station = At(index);
    if (station.cells.isEmpty()) {
        return;
    }
    for (int row = station.cells.top(); row <= station.cells.bottom(); ++row) {
        for (int column = station.cells.left(); column <= station.cells.right(); ++column) {
            auto& cell = mCells[static_cast<size_t>(row * mColumns + column)];
            cell.erase(std::remove(cell.begin(), cell.end(), index), cell.end());
        }
    }
    station.cells = QRect();
}

int MapCanvas::LabelAt(QPointF pixel) const
{
    // Negative pixels are refused here because the integer division below would truncate -0.5 into
    // cell 0.
    if (!mLabelsEnabled || mCells.empty() || pixel.x() < 0 || pixel.y() < 0) {
        return -1;
    }
    const int column = static_cast<int>(pixel.x()) / kCell;
    const int row = static_cast<int>(pixel.y()) / kCell;
    if (column >= mColumns || row >= mRows) {
        return -1;
    }
    int found = -1;
    // The front label wins when it lies under the pixel. Otherwise the highest index wins, because
    // DrawStations paints in index order and that label lies on top.
    for (int index : mCells[static_cast<size_t>(row * mColumns + column)]) {
        if (!LabelRect(index).contains(pixel)) {
            continue;
        }
        if (index == mFront) {
            return index;
        }
        found = std::max(found, index);
    }
    return found;
}

void MapCanvas::Highlight(int index, QColor background)
{
    // The old highlighted label's area is repainted so its highlight is erased.
    if (mHighlighted >= 0 && mHighlighted < StationCount()) {
        RepaintLabel(mHighlighted);
    }
    mHighlighted = index;
    // The highlighted label becomes the front one, painted above the station layer, so a highlight
    // change needs no layer rebuild.
    mFront = index;
    mHighlightColor = background;
    RepaintLabel(index);
}

void MapCanvas::ClearHighlight()
{
    if (mHighlighted >= 0 && mHighlighted < StationCount()) {
        RepaintLabel(mHighlighted);
    }
    mHighlighted = -1;
}

void MapCanvas::SetLabelToolTip(int index, const QString& text)
{
    mToolTipLabel = index;
    mToolTip = text;
}

void MapCanvas::RepaintLabel(int index)
{
    update(LabelRect(index).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void MapCanvas::InvalidateStations()
{
    // Many changes in a row rebuild the layer only once, at the next paint.
    if (!mLayerDirty) {
        mLayerDirty = true;
        update();
    }
}

void MapCanvas::DrawStations(QPainter& painter) const
{
    for (const Station& station : mStations) {
        if (station.hasMarker) {
            painter.fillRect(QRectF(MapGeometry::ToPixels(station.point.x),
                                    MapGeometry::ToPixels(station.point.y) + kMarkerDrop,
                                    kMarkerSide, kMarkerSide),
                             station.markerColor);
        }
    }
    painter.setFont(mFont);
    painter.setPen(Qt::white);
    // Text drawn at its baseline: no layout per label.
    const QPointF baseline(1, mMetrics.ascent());
    for (int i = 0; i < StationCount(); ++i) {
        const Station& station = mStations[static_cast<size_t>(i)];
        // The front label is left out of the layer, because paintEvent draws it on top on every
        // paint.
        if (!station.text.isEmpty() && station.placed && i != mFront) {
            painter.drawText(LabelRect(i).topLeft() + baseline, station.text);
        }
    }
}

void MapCanvas::paintEvent(QPaintEvent* event)
{
    // The station layer is rebuilt in full only when marked dirty. Other paints just copy it.
    if (mLayerDirty) {
        mStationLayer = QPixmap(size());
        mStationLayer.fill(Qt::transparent);
        QPainter layer(&mStationLayer);
        DrawStations(layer);
        mLayerDirty = false;
    }
    QPainter painter(this);
    const QRect dirty = event->rect();
    if (mBackground.isNull()) {
        painter.fillRect(dirty, mPlainColor);
    } else {
        // Only the dirty rectangle is copied from each layer.
        painter.drawPixmap(dirty, mBackground, dirty);
    }
    painter.drawPixmap(dirty, mStationLayer, dirty);
    if (mFront >= 0 && mFront < StationCount() && !At(mFront).text.isEmpty() && At(mFront).placed) {
        const QRectF rect = LabelRect(mFront);
        painter.setFont(mFont);
        if (mFront == mHighlighted) {
            painter.fillRect(rect, mHighlightColor);
            painter.setPen(Qt::black);
        } else {
            painter.setPen(Qt::white);
        }
        painter.drawText(rect.topLeft() + QPointF(1, mMetrics.ascent()), At(mFront).text);
    }
    // Overlays are kept in user units and converted to pixels on every paint.
    if (mZoomRect || mMeasureLine) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        const auto pixels = [](double units) { return MapGeometry::ToPixels(units); };
        if (mZoomRect) {
            const QRectF& r = *mZoomRect;
            painter.drawRect(QRectF(pixels(r.x()), pixels(r.y()), pixels(r.width()), pixels(r.height())));
        }
        if (mMeasureLine) {
            const QLineF& l = *mMeasureLine;
            painter.drawLine(QLineF(pixels(l.x1()), pixels(l.y1()), pixels(l.x2()), pixels(l.y2())));
        }
    }
}

QRect MapCanvas::OverlayArea(const std::optional<QRectF>& rect, const std::optional<QLineF>& line) const
{
    QRectF area;
    if (rect)
        area = *rect;
    if (line)
        area = area.united(QRectF(line->p1(), line->p2()).normalized());
    // With neither a rectangle nor a line, the result is an empty area and nothing is repainted.
    if (area.isNull() && !rect && !line)
        return {};
    const QRectF pixels(MapGeometry::ToPixels(area.x()), MapGeometry::ToPixels(area.y()),
                        MapGeometry::ToPixels(area.width()), MapGeometry::ToPixels(area.height()));
    // The area is grown by 2 pixels on each side so the pen's edge is repainted too.
    return pixels.toAlignedRect().adjusted(-2, -2, 2, 2);
}

void MapCanvas::SetZoomRect(std::optional<QRectF> user)
{
    // Both the old and the new areas are repainted, so the old rectangle is erased.
    const QRect before = OverlayArea(mZoomRect, std::nullopt);
    mZoomRect = user;
    update(before.united(OverlayArea(mZoomRect, std::nullopt)));
}

void MapCanvas::SetMeasureLine(std::optional<QLineF> user)
{
    const QRect before = OverlayArea(std::nullopt, mMeasureLine);
    mMeasureLine = user;
    update(before.united(OverlayArea(std::nullopt, mMeasureLine)));
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pixel = event->position();
    const int label = LabelAt(pixel);
    // Over a label, only labelHovered is sent; the pointer position is not, so a measured line
    // does not follow there.
    if (label >= 0) {
        emit labelHovered(label);
        return;
    }
    emit pointerMoved(QPointF(MapGeometry::ToUnits(pixel.x()), MapGeometry::ToUnits(pixel.y())));
}

void MapCanvas::mousePressEvent(QMouseEvent* event)
{
    const int label = LabelAt(event->position());
    // A press on a label is reported for any button, while a map click is only reported for the
    // left button.
    if (label >= 0) {
        emit labelPressed(label, event->button());
    } else if (event->button() == Qt::LeftButton) {
        const QPointF pixel = event->position();
        emit mapClicked(QPointF(MapGeometry::ToUnits(pixel.x()), MapGeometry::ToUnits(pixel.y())));
    }
}

bool MapCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int label = LabelAt(help->pos());
        // A tooltip is shown only for the label SetLabelToolTip named, and only when its text is
        // not empty.
        if (label >= 0 && label == mToolTipLabel && !mToolTip.isEmpty()) {
            // Station names are outside text: shown as plain text, never as markup.
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(mToolTip), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        // Tooltip events never reach QWidget::event, whether a tip was shown or hidden.
        return true;
    }
    return QWidget::event(event);
}
