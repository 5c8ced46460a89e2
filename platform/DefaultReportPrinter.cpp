#include "platform/DefaultReportPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

#include "platform/PrintImage.h"

void DefaultReportPrinter::Print(const QImage& image)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw std::runtime_error("Printer error: no default printer is installed");
    QPrinter printer(info, QPrinter::HighResolution);
    PrintImage(printer, image);
}
