#pragma once
// Prints into a PDF file.

#include <QString>

#include <utility>

#include "platform/ReportPrinter.h"

class PdfReportPrinter : public ReportPrinter {
public:
    explicit PdfReportPrinter(QString path) : mPath(std::move(path)) {}
    void Print(const QImage& image) override;

private:
    QString mPath;
};
