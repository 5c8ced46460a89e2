#include "platform/DefaultReportPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/PrintImage.h"

void DefaultReportPrinter::Print(const QImage& image)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw NoPrinterError();
    QPrinter printer(info, QPrinter::HighResolution);
    PrintImage(printer, image);
}
