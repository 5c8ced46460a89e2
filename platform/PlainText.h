#pragma once
// Texts from outside (reports, station lists, language files) shown exactly as written:
// Qt would take a text that looks like markup as rich text.

#include <QString>

// A tooltip that shows `text` literally (empty: no tooltip).
QString PlainToolTip(const QString& text);
