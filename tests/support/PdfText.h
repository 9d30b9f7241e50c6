#pragma once

#include <QList>
#include <QString>

namespace tavori::test {

// What poppler's tools read back from a PDF the program wrote.

// A word and its box, in millimetres from the page's top-left corner.
struct PdfWord
{
    QString text;
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};

// The text of every page, as pdftotext extracts it.
QString pdfText(const QString& pdf);
// Every word with its box, in the order of the file.
QList<PdfWord> pdfWords(const QString& pdf);
// The first word that is exactly text; an empty word with -1 places when none is.
PdfWord pdfWord(const QString& pdf, const QString& text);
// The first page's size in points as pdfinfo gives it ("595 x 842").
QString pdfPageSize(const QString& pdf);

} // namespace tavori::test
