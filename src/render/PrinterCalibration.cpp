/*
 * Stores a shift and a scale per printer name in the program's settings and turns them into a
 * transform for a paint device. Each printer has its own settings group, named by groupOf, which
 * load, save and reset all use, so they find the same entries. The identity is represented by the
 * absence of a group: save removes it, and load falls back to it when values are absent,
 * unreadable or out of range.
 */
#include "render/PrinterCalibration.h"

#include "platform/ProgramSettings.h"

#include <QPaintDevice>
#include <QSettings>
#include <QUrl>

namespace tavori {

namespace {
constexpr double MmPerInch = 25.4;

// A slash would split the name into nested groups, so it is encoded: "a/b" becomes "a%2Fb".
QString groupOf(const QString& printerName)
{
    // A queue name is the key's last part whatever characters it holds.
    return QStringLiteral("PrinterCalibration/") +
           QString::fromLatin1(QUrl::toPercentEncoding(printerName));
}

bool offsetInRange(double v)
{
    // The limits themselves are allowed. NaN fails both comparisons and so counts as out of range.
    return v >= -PrinterCalibration::MaxOffsetMm && v <= PrinterCalibration::MaxOffsetMm;
}

bool scaleInRange(double v)
{
    return v >= PrinterCalibration::MinScale && v <= PrinterCalibration::MaxScale;
}

QString signedMm(double v)
{
    // Negative numbers bring their own sign; zero is shown as "+0.0".
    return (v >= 0 ? QStringLiteral("+") : QString()) + QString::number(v, 'f', 1);
}
} // namespace

bool PrinterCalibration::isIdentity() const
{
    // Compared exactly, so even a tiny shift counts as a calibration and is stored.
    return offsetX == 0 && offsetY == 0 && scaleX == 1 && scaleY == 1;
}

QTransform PrinterCalibration::deviceTransform(const QPaintDevice& device) const
{
    QTransform t;
    // Calls on a QTransform act on a point in reverse order: the scale comes first, and the shift
    // is not stretched by it. At 254 dpi, a 2 mm shift and a scale of 1.01 take pixel 1000 to 1010
    // + 20 = 1030.
    t.translate(offsetX * device.logicalDpiX() / MmPerInch,
                offsetY * device.logicalDpiY() / MmPerInch);
    t.scale(scaleX, scaleY);
    return t;
}

QString PrinterCalibration::summary() const
{
    return QStringLiteral("横 %1 mm・縦 %2 mm・倍率 %3 × %4")
        .arg(signedMm(offsetX), signedMm(offsetY), QString::number(scaleX, 'f', 3),
             QString::number(scaleY, 'f', 3));
}

PrinterCalibration PrinterCalibration::load(const QString& printerName)
{
    QSettings settings = programSettings();
    settings.beginGroup(groupOf(printerName));
    PrinterCalibration c;
    // A missing key gives its default, which converts, so ok turns false only for a stored value
    // that is not a number.
    bool ok[4] = {true, true, true, true};
    c.offsetX = settings.value(QStringLiteral("offsetX"), 0.0).toDouble(&ok[0]);
    c.offsetY = settings.value(QStringLiteral("offsetY"), 0.0).toDouble(&ok[1]);
    c.scaleX = settings.value(QStringLiteral("scaleX"), 1.0).toDouble(&ok[2]);
    c.scaleY = settings.value(QStringLiteral("scaleY"), 1.0).toDouble(&ok[3]);
    // One bad value discards all four, so a half-valid calibration is never applied.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !offsetInRange(c.offsetX) ||
        !offsetInRange(c.offsetY) || !scaleInRange(c.scaleX) || !scaleInRange(c.scaleY))
        return {};
    return c;
}

bool PrinterCalibration::save(const QString& printerName) const
{
    if (isIdentity())
        return reset(printerName);
    QSettings settings = programSettings();
    settings.beginGroup(groupOf(printerName));
    settings.setValue(QStringLiteral("offsetX"), offsetX);
    settings.setValue(QStringLiteral("offsetY"), offsetY);
    settings.setValue(QStringLiteral("scaleX"), scaleX);
    settings.setValue(QStringLiteral("scaleY"), scaleY);
    settings.endGroup();
    // The status is read after sync has tried to write the file; before that, a failed write might
    // not show yet.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool PrinterCalibration::reset(const QString& printerName)
{
    QSettings settings = programSettings();
    // Removing the group takes all its keys with it.
    settings.remove(groupOf(printerName));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace tavori
