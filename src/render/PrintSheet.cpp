/*
 * Lays the front and rear cards out on one landscape page and adds crop marks, fold marks and a
 * line of small type. The SheetLayout functions work in millimetres from the paper's corner, and
 * PrintSheet subtracts origin from their results just before drawing. It prints each card on a
 * surface of its own, places both on the sheet, then draws the marks and the note and ends the
 * page. SheetPaper changes the printer's paper separately, for as long as it lives.
 */
#include "render/PrintSheet.h"

#include "platform/FontCatalog.h"
#include "render/PainterPrintSurface.h"
#include "render/PrintFront.h"
#include "render/PrintRear.h"

#include <QPrinter>

namespace tavori {

using CardGeometry::Segment;

namespace SheetLayout {

QRectF frontCut()
{
    using namespace CardGeometry;
    return {FrontCutLeft, FrontCutTop, FrontFrameMax - FrontFrameMin,
            FrontFrameMax - FrontFrameMin};
}

QRectF rearCut()
{
    using namespace CardGeometry;
    return {RearCutLeft, RearCutTop, RearRight - RearLeft, RearBottom - RearTop};
}

namespace {
// The two marks that continue the cut lines through a corner, on the outside:
// dx and dy are -1 or 1, pointing away from the card.
void cornerMarks(std::vector<Segment>& marks, double x, double y, double dx, double dy)
{
    // For the front cut's top-left corner (14, 40) with dx and dy -1, the marks run from x 12 to 9
    // at y 40 and from y 38 to 35 at x 14, so neither touches the card.
    const double near = MarkGap;
    const double far = MarkGap + MarkLength;
    marks.push_back({x + dx * near, y, x + dx * far, y});
    marks.push_back({x, y + dy * near, x, y + dy * far});
}
} // namespace

std::vector<Segment> cropMarks()
{
    std::vector<Segment> marks;
    for (const QRectF& cut : {frontCut(), rearCut()}) {
        cornerMarks(marks, cut.left(), cut.top(), -1, -1);
        cornerMarks(marks, cut.right(), cut.top(), 1, -1);
        cornerMarks(marks, cut.left(), cut.bottom(), -1, 1);
        cornerMarks(marks, cut.right(), cut.bottom(), 1, 1);
    }
    return marks;
}

std::vector<Segment> foldMarks()
{
    using namespace CardGeometry;
    const QRectF cut = rearCut();
    std::vector<Segment> marks;
    for (double fold : {RearTopStrip, RearBottomStrip}) {
        // The strips are positions in the rear card's own coordinates; taking off RearTop and
        // adding the cut's top moves them onto the paper.
        const double y = cut.top() + fold - RearTop;
        marks.push_back({cut.left() - MarkGap - MarkLength, y, cut.left() - MarkGap, y});
        marks.push_back({cut.right() + MarkGap, y, cut.right() + MarkGap + MarkLength, y});
    }
    return marks;
}

QString note(const QString& fileName, const QDate& date)
{
    const QString name = fileName.isEmpty() ? QStringLiteral("（無題）") : fileName;
    // Both values go into one arg call, so a "%2" inside a file name is printed as it is and not
    // replaced by the date.
    return QStringLiteral("%1　%2　表と裏を実寸で横向きに配置（A4・レター用紙の印刷可能範囲内）"
                          "　実線はトンボ、破線は背の折り目")
        .arg(name, date.toString(Qt::ISODate));
}

} // namespace SheetLayout

SheetPaper::SheetPaper(QPrinter& printer) : m_printer(printer), m_saved(printer.pageLayout())
{
    // m_saved was filled in the initializer list, so it holds the layout from before these
    // changes.
    if (m_saved.pageSize().id() != QPageSize::Letter)
        printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
}

SheetPaper::~SheetPaper()
{
    // Puts back the whole layout at once, page size and orientation together.
    m_printer.setPageLayout(m_saved);
}

void PrintSheet(const LabelDocument& doc, const RunState& state, PainterPrintSurface& sheet,
                const PreviewPicture& Picture1, QPointF origin, const QString& fileName,
                const QDate& date)
{
    using namespace SheetLayout;
    using namespace CardGeometry;
    // Each card on a fresh surface, so that it starts from the settings its own
    // print starts from.
    PainterPrintSurface front(sheet.device(), PainterPrintSurface::Ending::Keep);
    PrintFront(doc, state, front, Picture1);
    PainterPrintSurface rear(sheet.device(), PainterPrintSurface::Ending::Keep);
    PrintRear(doc, state, rear, Picture1);

    // The positions below are millimetres, while a print surface starts out in pixels.
    sheet.setScaleMode(PrintSurface::Millimetres);
    // Moves the card so that its FrontFrameMin falls on the cut's corner. With an origin of 4 mm,
    // the cut edge at 14 on the paper is at 10 on the surface.
    sheet.placeCard(front, FrontCutLeft - FrontFrameMin - origin.x(),
                    FrontCutTop - FrontFrameMin - origin.y());
    sheet.placeCard(rear, RearCutLeft - RearLeft - origin.x(), RearCutTop - RearTop - origin.y());
    for (const Segment& s : cropMarks())
        sheet.Mark(s.x1 - origin.x(), s.y1 - origin.y(), s.x2 - origin.x(), s.y2 - origin.y(),
                   PainterPrintSurface::MarkStyle::Solid);
    for (const Segment& s : foldMarks())
        sheet.Mark(s.x1 - origin.x(), s.y1 - origin.y(), s.x2 - origin.x(), s.y2 - origin.y(),
                   PainterPrintSurface::MarkStyle::Dashed);

    sheet.setFontName(FontCatalog::defaultFontName());
    sheet.setFontSize(NoteSize);
    sheet.setFontBold(0);
    sheet.setFontItalic(0);
    sheet.setForeColor(0);
    sheet.setCurrentX(NoteLeft - origin.x());
    sheet.setCurrentY(NoteTop - origin.y());
    sheet.Print(note(fileName, date));
    // Comes last, once cards, marks and note are on the page; an exception from an earlier step
    // leaves without reaching it.
    sheet.EndDoc();
}

} // namespace tavori
