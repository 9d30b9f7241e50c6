// The floor of the batch benchmarks: a bare Qt process that starts without a
// display, writes a one-line A4 PDF and exits. Nothing a card needs is cheaper
// than this.
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QGuiApplication app(argc, argv);
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p(&writer);
    p.setFont(QFont(QStringLiteral("IPAPGothic"), 12));
    p.drawText(QPointF(600, 1200), QStringLiteral("夏のアルバム SUMMER SONGS"));
    return p.end() ? 0 : 1;
}
