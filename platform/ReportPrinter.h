#pragma once
// Where a window's printout goes: the default printer in the program, a PDF file or a failing
// printer in tests. Print throws std::runtime_error with the failure's description.

#include <stdexcept>

class QImage;

// No default printer is installed; the window says so in its own language.
class NoPrinterError : public std::runtime_error {
public:
    NoPrinterError() : std::runtime_error("Printer error: no default printer is installed") {}
};

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // One page holding the image across the printable width, keeping its aspect ratio.
    virtual void Print(const QImage& image) = 0;
};
