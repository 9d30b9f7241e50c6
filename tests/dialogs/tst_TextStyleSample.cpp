#include "dialogs/TextStyleSample.h"
#include "platform/SystemColors.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace tavori;

// The sample shows the chosen colours inside a border of its own.
class tst_TextStyleSample : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }
    void borderKeepsTheFrameColour();
    void cardColoursOnADarkDesktop();
};

void tst_TextStyleSample::borderKeepsTheFrameColour()
{
    TextStyleSample sample;
    sample.resize(177, 57);
    sample.setForeColor(0x0000FF); // red text
    sample.setBackColor(0x80FFFF); // on light yellow
    const QImage image = sample.grab().toImage();
    const QColor frame = SystemColors::resolve(qint32(0x80000006u));
    const QPoint corners[] = {
        {0, 0}, {image.width() - 1, image.height() / 2}, {image.width() / 2, image.height() - 1}};
    for (const QPoint& at : corners)
        QCOMPARE(image.pixelColor(at).rgb(), frame.rgb());
    // Just inside the border the background shows.
    QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3).rgb(),
             QColor(0xFF, 0xFF, 0x80).rgb());
}

// The new label's window text on window background shows black on white, as
// on the card, when the desktop theme is dark.
void tst_TextStyleSample::cardColoursOnADarkDesktop()
{
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    QApplication::setPalette(dark);
    TextStyleSample sample;
    sample.setForeColor(SystemColors::WindowText);
    sample.setBackColor(SystemColors::WindowBackground);
    const QPalette shown = sample.palette();
    QApplication::setPalette(before);
    QCOMPARE(shown.color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(shown.color(QPalette::Window), QColor(Qt::white));
}

QTEST_MAIN(tst_TextStyleSample)
#include "tst_TextStyleSample.moc"
