/*
 * Runs poppler's command-line tools on a PDF and picks text, word boxes and page size out of what
 * they print.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace tavori::test {

namespace {
QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    // A program that is missing gives an empty string, not an error, so callers then see no text,
    // no words or no size.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QString pdfText(const QString& pdf)
{
    return outputOf(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

QList<PdfWord> pdfWords(const QString& pdf)
{
    const QString html =
        outputOf(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    // PDF points are 1/72 inch, so an xMin of 144 becomes 50.8 mm.
    const double mm = 25.4 / 72;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The fifth group is the word itself; groups one to four are its box in the order of
        // PdfWord's fields.
        words.append(PdfWord{m.captured(5), m.captured(1).toDouble() * mm,
                             m.captured(2).toDouble() * mm, m.captured(3).toDouble() * mm,
                             m.captured(4).toDouble() * mm});
    }
    return words;
}

PdfWord pdfWord(const QString& pdf, const QString& text)
{
    for (const PdfWord& w : pdfWords(pdf)) {
        if (w.text == text)
            return w;
    }
    return {};
}

QString pdfPageSize(const QString& pdf)
{
    static const QRegularExpression re(QStringLiteral(R"(Page size:\s+([\d.]+ x [\d.]+) pts)"));
    // Without a match captured(1) is an empty string.
    return re.match(outputOf(QStringLiteral("pdfinfo"), {pdf})).captured(1);
}

} // namespace tavori::test
