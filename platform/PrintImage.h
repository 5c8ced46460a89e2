#pragma once
// Paints an image on one page of a set-up printer, scaled down to the page when larger.

class QImage;
class QPrinter;

// Throws std::runtime_error when the printer cannot start the page.
void PrintImage(QPrinter& printer, const QImage& image);
