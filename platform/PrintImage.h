#pragma once
// Paints an image on one page of a set-up printer, scaled to the printable width keeping its
// aspect ratio (to the printable height when that is the tighter fit).

class QImage;
class QPrinter;

// Throws std::runtime_error when the printer cannot start the page.
void PrintImage(QPrinter& printer, const QImage& image);
