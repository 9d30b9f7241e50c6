/*
 * Draws a page for measuring how far a printer shifts its output: a frame with rulers on two
 * edges, a crosshair in the middle and lines of instructions below. Positions are worked out from
 * the paper's corner, and origin is subtracted in each call to reach the surface's own
 * coordinates. PrintTestPage sets the unit, pen and font it needs before drawing, and ends the
 * page itself.
 */
#include "render/PrintTestPage.h"

#include "platform/FontCatalog.h"
#include "render/PrintSurface.h"

namespace tavori {

using namespace TestPageLayout;

namespace {
// The length of the tick at a millimetre: long at every 10, middle at every 5.
double tickLength(int mm)
{
    // Tens are tested first, because they are multiples of 5 too and would otherwise get the
    // middle length.
    if (mm % 10 == 0)
        return 4;
    if (mm % 5 == 0)
        return 2.5;
    return 1.5;
}

void textAt(PrintSurface& surface, double x, double y, const QString& text)
{
    // Both coordinates are set each time, since the Print before has moved them to x 0 on the next
    // line.
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    surface.Print(text);
}
} // namespace

void PrintTestPage(PrintSurface& surface, QPointF origin, const QString& remark)
{
    // Settings stay in force on a surface, so the page does not rely on what was set before.
    surface.setScaleMode(PrintSurface::Millimetres);
    surface.setDrawStyle(0);
    surface.setForeColor(0);
    surface.setFontName(FontCatalog::defaultFontName());
    surface.setFontBold(0);
    surface.setFontItalic(0);
    const double ox = origin.x();
    const double oy = origin.y();
    const double right = FrameLeft + FrameSize;
    const double bottom = FrameTop + FrameSize;

    surface.Line(FrameLeft - ox, FrameTop - oy, right - ox, FrameTop - oy);
    surface.Line(FrameLeft - ox, bottom - oy, right - ox, bottom - oy);
    surface.Line(FrameLeft - ox, FrameTop - oy, FrameLeft - ox, bottom - oy);
    surface.Line(right - ox, FrameTop - oy, right - ox, bottom - oy);

    // The rulers hang into the frame from its top and left edges; the numbers
    // are the distance from the paper's left and top edges.
    surface.setFontSize(5);
    // Both ends are included: ticks stand at 20 to 140. At 70 the tick runs from y 20 down to 24,
    // and its number starts at (70.4, 22.6).
    for (int mm = int(FrameLeft); mm <= int(right); ++mm) {
        surface.Line(mm - ox, FrameTop - oy, mm - ox, FrameTop + tickLength(mm) - oy);
        // The frame's corners get no number, so the top ruler reads 30 to 130.
        if (mm % 10 == 0 && mm > FrameLeft && mm < right)
            textAt(surface, mm + 0.4 - ox, FrameTop + 2.6 - oy, QString::number(mm));
    }
    for (int mm = int(FrameTop); mm <= int(bottom); ++mm) {
        surface.Line(FrameLeft - ox, mm - oy, FrameLeft + tickLength(mm) - ox, mm - oy);
        // The number starts at 4.6, clear of the 4 mm tick, and 1 mm higher, so that it sits
        // beside the tick and not below it.
        if (mm % 10 == 0 && mm > FrameTop && mm < bottom)
            textAt(surface, FrameLeft + 4.6 - ox, mm - 1 - oy, QString::number(mm));
    }

    // The centre is at (80, 80), and the arms reach from 70 to 90 on both axes.
    surface.Line(CrossX - CrossArm - ox, CrossY - oy, CrossX + CrossArm - ox, CrossY - oy);
    surface.Line(CrossX - ox, CrossY - CrossArm - oy, CrossX - ox, CrossY + CrossArm - oy);

    surface.setFontSize(9);
    textAt(surface, FrameLeft - ox, bottom + 4 - oy,
           QStringLiteral("印刷位置の調整用テストページ"));
    surface.setFontSize(8);
    const QString lines[] = {
        QStringLiteral("十字の中心は用紙の左端から %1 mm、上端から %2 mm に来るはずです。")
            .arg(CrossX, 0, 'f', 1)
            .arg(CrossY, 0, 'f', 1),
        QStringLiteral("目盛りの数字は用紙の端からの距離 (mm) です。"),
        QStringLiteral("このページは下の調整をかけて印刷しています。十字が右・下へずれた分は"),
        QStringLiteral("今の値から引き、左・上へずれた分は足してください（横は横に、縦は縦に）。"),
        remark,
    };
    // The five lines start at 149, 153, 157, 161 and 165 mm from the paper's top, with the remark
    // last.
    double y = bottom + 9;
    for (const QString& line : lines) {
        textAt(surface, FrameLeft - ox, y - oy, line);
        y += 4;
    }
    surface.EndDoc();
}

} // namespace tavori
