// What fitting a long index to its band costs: the fit alone, a whole draw of
// the window's card with a fitted index (as every repaint makes it), and
// printing a card to PDF with an index of 200,000 lines, fitted and not.
// Prints the median of each.
//
//   bench_indexfit [RUNS]
#include "document/LabelDocument.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "render/DrawFront.h"
#include "render/IndexFit.h"
#include "render/PreviewDescription.h"
#include "render/PreviewElements.h"
#include "render/PreviewPicture.h"
#include "render/TextLayout.h"
#include "shell/PdfMode.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tavori;

namespace {
// Numbers are padded to three digits and the five titles take turns. i starts at 1, so the first
// line is "001 Blue Tunnel" and the fifth takes the title at position 0.
QString tracks(int count)
{
    const char16_t* const words[] = {u"夜明けの街", u"Blue Tunnel", u"海へ", u"Homeward",
                                     u"風の声"};
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 %2")
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg(QString::fromUtf16(words[i % 5]));
    return lines.join(QStringLiteral("\r\n"));
}

// Makes all the runs, however slow, so the caller has to limit them. runs must be at least 1, or
// there would be no middle value to return.
double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    // A platform chosen from outside is kept. The choice has to stand before the QApplication is
    // made.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FontCatalog::installSubstitutions();
    // atoi gives 0 for text that is not a number, and max raises that to one run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString font = QStringLiteral("ＭＳ Ｐゴシック");
    const QRectF band(5.5, 25.5, 116, 59);

    std::printf("%-48s %10s\n", "", "median ms");
    const QStringList lines150 = indexLines(tracks(150));
    // The layout is made inside the timed part, so each run starts with a new one and pays for
    // laying out the font again.
    const double cold = medianMs(runs, [&] {
        const TextLayout layout(font, 9, false, false);
        fitIndex(lines150, layout, 9, band, 0);
    });
    std::printf("%-48s %10.3f\n", "fit 150 lines, font laid out afresh", cold);
    const TextLayout kept(font, 9, false, false);
    // This untimed fit goes through the same lines with the layout that is kept, so the timed runs
    // after it do not include the first shaping.
    fitIndex(lines150, kept, 9, band, 0);
    const double warm = medianMs(runs, [&] { fitIndex(lines150, kept, 9, band, 0); });
    std::printf("%-48s %10.3f\n", "fit 150 lines, lines already shaped", warm);

    LabelDocument doc;
    RunState state;
    NewDocument(doc, state);
    ScriptedMessageBoxes messages;
    QObject owner;
    const PreviewElements e = PreviewElements::create(&owner);
    for (const int count : {150, 200000}) {
        for (const int fitted : {0, 1}) {
            doc.strIndex = tracks(count);
            doc.intIndexFit = fitted;
            DrawFront(e, doc, messages);
            // The first call after DrawFront is left out of the timing, so the median shows a
            // repeated draw of an unchanged card and not the work of changing it.
            describePreview(e);
            const double draw = medianMs(runs, [&] { describePreview(e); });
            std::printf("%-48s %10.3f\n",
                        qPrintable(QStringLiteral("window card, %1 lines%2")
                                       .arg(count)
                                       .arg(fitted ? QStringLiteral(" fitted") : QString())),
                        draw);
        }
    }

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("card.pdf"));
    state.intWithPicture = 0;
    for (const int fitted : {0, 1}) {
        doc.strIndex = tracks(200000);
        doc.intIndexFit = fitted;
        const double print =
            medianMs(std::min(runs, 5), [&] { printCardPdf(doc, state, *e.Picture1, out); });
        std::printf("%-48s %10.1f\n",
                    fitted ? "PDF, 200,000 lines fitted" : "PDF, 200,000 lines not fitted", print);
    }
    return 0;
}
