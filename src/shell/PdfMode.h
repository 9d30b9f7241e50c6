#pragma once

#include <QString>

class QDate;

namespace tavori {

struct LabelDocument;
struct RunState;
class PreviewPicture;

// Prints the card of strSide onto one A4 PDF page whose origin is the page's
// top-left corner, fonts embedded and pictures lossless, and writes it to path
// ("-" standard output) in one piece: a failure leaves no file behind and an
// earlier file as it was. Throws PrintError when the card cannot be printed,
// BatchOutputError when the file cannot be written.
void printCardPdf(const LabelDocument& doc, const RunState& state, const PreviewPicture& Picture1,
                  const QString& path);

// Prints both cards on one A4 landscape PDF page, as the sheet command puts
// them on paper, the page's top-left corner being the origin; written in one
// piece like printCardPdf, with the same failures.
void printSheetPdf(const LabelDocument& doc, const RunState& state, const PreviewPicture& Picture1,
                   const QString& path, const QDate& date);

} // namespace tavori
