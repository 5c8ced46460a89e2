#include "platform/PdfReportPrinter.h"

#include <QPrinter>

#include "platform/PrintImage.h"

void PdfReportPrinter::Print(const QImage& image)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(mPath);
    PrintImage(printer, image);
}
