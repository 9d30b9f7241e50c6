// Time of printing one card to PDF (in process, through the same surface as
// --pdf and the print commands) for an ordinary label and for labels with
// texts far longer than a card holds: a huge index, a title or spine title of
// one 10 MB line. Prints the median time, the PDF's size and the process's peak
// memory so far (cases run from the smallest up).
//
//   bench_longtext [RUNS]
#include "document/LabelDocument.h"
#include "shell/BatchSession.h"
#include "shell/PdfMode.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

using namespace tavori;

namespace {
QString indexOf(int lines)
{
    QStringList tracks;
    for (int i = 1; i <= lines; ++i)
        tracks << QStringLiteral("%1. 曲その%1 ～ Track number %1").arg(i, 5, 10, QLatin1Char('0'));
    return tracks.join(QStringLiteral("\r\n"));
}

QString longLine()
{
    QString line;
    const QString words = QStringLiteral("Midnight Drive 真夜中のドライブ ");
    while (line.size() < 10 * 1024 * 1024 / 2)
        line += words;
    return line;
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;

    struct Case
    {
        const char* name;
        const char* side;
        std::function<void(LabelDocument&)> set;
    };
    const std::vector<Case> cases = {
        {"index 15 lines", "A", [](LabelDocument& d) { d.strIndex = indexOf(15); }},
        {"index 20,000 lines", "A", [](LabelDocument& d) { d.strIndex = indexOf(20000); }},
        {"index 200,000 lines", "A", [](LabelDocument& d) { d.strIndex = indexOf(200000); }},
        {"title one 10 MB line", "A",
         [](LabelDocument& d) {
             d.strTitle = longLine();
             d.intTitleAlign = 0;
         }},
        {"spine title one 10 MB line", "B", [](LabelDocument& d) { d.strRear = longLine(); }},
    };

    std::printf("printing one card to PDF, %d runs each\n", runs);
    std::printf("%-28s %10s %10s %12s\n", "", "median ms", "PDF KB", "peak MB");
    for (const Case& c : cases) {
        BatchSession session;
        session.open(QString(), QString::fromLatin1(c.side));
        c.set(session.doc());
        session.state().intWithPicture = 0;
        const QString out = dir.filePath(QStringLiteral("card.pdf"));
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            printCardPdf(session.doc(), session.state(), session.Picture1(), out);
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-28s %10.1f %10lld %12ld\n", c.name, ms[ms.size() / 2],
                    QFileInfo(out).size() / 1024, peakMegabytes());
    }
    return 0;
}
