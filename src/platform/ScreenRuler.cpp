/*
 * Finds the pixels in a real millimetre from the first source that serves: the value kept in the
 * settings, the screen's own report, then its logical density. An implausible value counts as
 * absent, so the next source takes over. Writing and reading share keyOf, so changing the key's
 * format loses the values already kept.
 */
#include "platform/ScreenRuler.h"

#include "platform/ProgramSettings.h"

#include <QScreen>
#include <QSettings>
#include <QUrl>

namespace tavori {

namespace {
constexpr double MmPerInch = 25.4;

// A screen is known by its name and size, so that another monitor on the
// same connector is measured afresh.
QString keyOf(const QScreen* screen)
{
    const QSize size = screen->size();
    const QString name = screen->name().isEmpty() ? QStringLiteral("screen") : screen->name();
    // Percent-encoding keeps a slash in the name from splitting the key into further groups:
    // "DP/1" at 1920x1080 becomes "DP%2F1%201920x1080".
    return QStringLiteral("ScreenRuler/") +
           QString::fromLatin1(QUrl::toPercentEncoding(
               QStringLiteral("%1 %2x%3").arg(name).arg(size.width()).arg(size.height()))) +
           QStringLiteral("/pixelsPerMm");
}

double logicalPixelsPerMm(const QScreen* screen)
{
    return screen->logicalDotsPerInchX() / MmPerInch;
}
} // namespace

bool ScreenRuler::isPlausible(double pixelsPerMm, double logical)
{
    // At 96 logical dots per inch the density is about 3.78, so roughly 0.378 to 37.8 passes; NaN
    // fails both comparisons.
    return pixelsPerMm >= logical / 10 && pixelsPerMm <= logical * 10;
}

std::optional<double> ScreenRuler::reportedPixelsPerMm(const QScreen* screen)
{
    if (!screen || screen->physicalSize().width() <= 0)
        return std::nullopt;
    // Physical dots per inch come in the pixels widgets count.
    const double ppm = screen->physicalDotsPerInchX() / MmPerInch;
    if (!isPlausible(ppm, logicalPixelsPerMm(screen)))
        return std::nullopt;
    return ppm;
}

std::optional<double> ScreenRuler::measuredPixelsPerMm(const QScreen* screen)
{
    if (!screen)
        return std::nullopt;
    bool ok = false;
    // A missing key yields an invalid QVariant, which sets ok to false.
    const double ppm = programSettings().value(keyOf(screen)).toDouble(&ok);
    if (!ok || !isPlausible(ppm, logicalPixelsPerMm(screen)))
        return std::nullopt;
    return ppm;
}

double ScreenRuler::pixelsPerMm(const QScreen* screen)
{
    if (!screen)
        return 96 / MmPerInch;
    if (const auto measured = measuredPixelsPerMm(screen))
        return *measured;
    return reportedPixelsPerMm(screen).value_or(logicalPixelsPerMm(screen));
}

bool ScreenRuler::keepMeasured(const QScreen* screen, std::optional<double> pixelsPerMm)
{
    if (!screen)
        return false;
    QSettings settings = programSettings();
    if (pixelsPerMm)
        settings.setValue(keyOf(screen), *pixelsPerMm);
    else
        settings.remove(keyOf(screen));
    // Writes now, so that status() covers this change.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace tavori
