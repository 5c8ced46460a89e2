#include "app/frmQuadrantFilter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "core/MessageFilterModel.h"
#include "platform/WindowPlacement.h"

namespace {

// The four quadrants: a globe crossed by the equator and the prime meridian.
class QuadrantPicture : public QWidget {
public:
    explicit QuadrantPicture(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 120); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A round globe in the middle, however wide the dialog is.
        const qreal side = std::min(width(), height()) - 8;
        QRectF area(0, 0, side, side);
        area.moveCenter(QRectF(rect()).center());
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
        painter.drawEllipse(area);
        painter.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
        painter.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
    }
};

}  // namespace

frmQuadrantFilter& frmQuadrantFilter::Instance()
{
    // Lives until the program ends, like the mask it holds.
    static frmQuadrantFilter* dialog = new frmQuadrantFilter(MessageFilterModel::Instance());
    return *dialog;
}

frmQuadrantFilter::frmQuadrantFilter(MessageFilterModel& model) : mModel(model)
{
    setObjectName("frmQuadrantFilter");
    setWindowTitle("Filtro Quadranti");

    static const char* const letters[4] = {"NE", "SE", "SW", "NW"};
    for (int i = 0; i < 4; ++i) {
        chkQuadrantCheck[i] = new QCheckBox(this);
        chkQuadrantCheck[i]->setObjectName(QString("chkQuadrantCheck(%1)").arg(i));
        lblQuadrant[i] = new QLabel(letters[i], this);
        lblQuadrant[i]->setObjectName(QString("lblQuadrant(%1)").arg(i));
        connect(chkQuadrantCheck[i], &QCheckBox::toggled, this, [this, i] { chkQuadrantCheck_Click(i); });
    }
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // What the boxes show, whatever the settings file holds by now.
        mModel.SetQuadrantFilter(ShownMask());
        accept();
    });

    // Box 0 top right, 1 bottom right, 2 bottom left, 3 top left, each with its letters.
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblQuadrant[3], 0, 0, Qt::AlignRight);
    layout->addWidget(chkQuadrantCheck[3], 0, 1);
    layout->addWidget(chkQuadrantCheck[0], 0, 3);
    layout->addWidget(lblQuadrant[0], 0, 4, Qt::AlignLeft);
    layout->addWidget(new QuadrantPicture(this), 1, 1, 1, 3);
    layout->addWidget(lblQuadrant[2], 2, 0, Qt::AlignRight);
    layout->addWidget(chkQuadrantCheck[2], 2, 1);
    layout->addWidget(chkQuadrantCheck[1], 2, 3);
    layout->addWidget(lblQuadrant[1], 2, 4, Qt::AlignLeft);
    layout->addWidget(cmdOK, 3, 0, 1, 5, Qt::AlignHCenter);
}

uint8_t frmQuadrantFilter::GetQudrantFilter()
{
    return mModel.GetQudrantFilter();
}

void frmQuadrantFilter::showEvent(QShowEvent* event)
{
    LoadForm();
    // The setting as it is now: it may have been edited outside the program.
    mModel.LoadStoredQuadrantFilter();
    const uint8_t mask = mModel.GetQudrantFilter();
    for (int i = 0; i < 4; ++i)
        chkQuadrantCheck[i]->setChecked((mask >> i) & 1);
    placement::FitTitle(this);
    Form::showEvent(event);
}

void frmQuadrantFilter::hideEvent(QHideEvent* event)
{
    UnloadForm();
    QDialog::hideEvent(event);
}

void frmQuadrantFilter::chkQuadrantCheck_Click(int index)
{
    uint8_t mask = mModel.GetQudrantFilter();
    const auto bit = static_cast<uint8_t>(1u << index);
    mask = chkQuadrantCheck[index]->isChecked() ? (mask | bit) : (mask & ~bit);
    mModel.SetQuadrantFilter(mask);
}

uint8_t frmQuadrantFilter::ShownMask() const
{
    uint8_t mask = 0;
    for (int i = 0; i < 4; ++i)
        if (chkQuadrantCheck[i]->isChecked())
            mask |= static_cast<uint8_t>(1u << i);
    return mask;
}
