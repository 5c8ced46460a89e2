#include "platform/PrintImage.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

void PrintImage(QPrinter& printer, const QImage& image)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Printer error: the printer cannot be opened");
    // A window image drawn at its pixel size is a stamp on a high-resolution page: it fills
    // the printable width instead, or the height when it is the taller of the two.
    const QRect page = painter.viewport();
    QSize size = image.size();
    if (!size.isEmpty())
        size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    if (!painter.end())
        throw std::runtime_error("Printer error: the page could not be printed");
}
