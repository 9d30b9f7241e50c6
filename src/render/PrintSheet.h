#pragma once

#include "render/CardGeometry.h"

#include <QDate>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QPrinter;

namespace tavori {

struct LabelDocument;
struct RunState;
class PainterPrintSurface;
class PreviewPicture;

// Both cards side by side on one A4 landscape sheet, in millimetres from the
// paper's top-left corner. Everything, the crop marks and the seal texts
// outside the frames included, lies inside 6.35 mm of the paper's edges and
// inside the width of Letter paper, so that the sheet prints whole on A4 and
// on Letter.
namespace SheetLayout {
constexpr double PaperWidth = 297;
constexpr double PaperHeight = 210;
constexpr double FrontCutLeft = 14;
constexpr double FrontCutTop = 40;
constexpr double RearCutLeft = 148;
constexpr double RearCutTop = 25;
// A crop mark starts this far off the cut and runs on this long.
constexpr double MarkGap = 2;
constexpr double MarkLength = 3;
// The top-left of the line of small type under the cards.
constexpr double NoteLeft = FrontCutLeft;
constexpr double NoteTop = 192;
constexpr double NoteSize = 6; // points
// The area every printer of A4 or Letter paper prints, from the paper's corner.
constexpr double SafeMargin = 6.35;
constexpr double LetterWidth = 279.4;

QRectF frontCut();
QRectF rearCut();
// Two lines at each corner of each card, in the lines of the cut.
std::vector<CardGeometry::Segment> cropMarks();
// Both ends of the rear card's two spine folds.
std::vector<CardGeometry::Segment> foldMarks();
// The line of small type under the cards.
QString note(const QString& fileName, const QDate& date);
} // namespace SheetLayout

// Turns the printer's paper landscape, and takes A4 unless Letter was chosen
// (the sheet fits both), for as long as it lives: the cards that print later
// keep the paper that printer set-up chose.
class SheetPaper
{
public:
    explicit SheetPaper(QPrinter& printer);
    ~SheetPaper();
    SheetPaper(const SheetPaper&) = delete;
    SheetPaper& operator=(const SheetPaper&) = delete;

private:
    QPrinter& m_printer;
    QPageLayout m_saved;
};

// Prints the front and the rear card on the sheet surface, each by its own
// print procedure on a surface of its own, placed at its place on the sheet,
// then the marks and the note, and ends the page. origin is where the
// surface's origin lies on the paper (mm), so the sheet lands at its places
// whatever margins the printer has. Throws PrintError; nothing is printed then.
void PrintSheet(const LabelDocument& doc, const RunState& state, PainterPrintSurface& sheet,
                const PreviewPicture& Picture1, QPointF origin, const QString& fileName,
                const QDate& date);

} // namespace tavori
