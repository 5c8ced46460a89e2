#pragma once
// Where a window's printout goes: the default printer in the program, a PDF file or a failing
// printer in tests. Print throws std::runtime_error with the failure's description.

class QImage;

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // One page holding the image, scaled down to the page when it is larger.
    virtual void Print(const QImage& image) = 0;
};
