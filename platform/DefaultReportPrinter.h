#pragma once
// Prints on the system's default printer.

#include "platform/ReportPrinter.h"

class DefaultReportPrinter : public ReportPrinter {
public:
    void Print(const QImage& image) override;
};
