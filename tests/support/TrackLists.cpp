/*
 * Builds numbered track lists from a fixed set of titles, so the same count gives the same text
 * each time. No line break follows the last track, and a count of 0 gives an empty string.
 */
#include "support/TrackLists.h"

#include <QStringList>

namespace tavori::test {

namespace {
// Both functions index this with % 10, so the number of titles and that divisor must change
// together.
const char16_t* const kWords[] = {u"夜明けの街", u"Blue Tunnel", u"海へ", u"Homeward",
                                  u"風の声",     u"Interlude",   u"終曲", u"Starlight",
                                  u"雨上がり",   u"Paper Moon"};
} // namespace

QString shortTracks(int count)
{
    QStringList lines;
    // Numbers are zero-padded to two digits, or three from 100 tracks on. Track 1 takes the title
    // at index 1, "01 Blue Tunnel", and track 10 wraps to index 0.
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("%1 %2")
                         .arg(i, count >= 100 ? 3 : 2, 10, QLatin1Char('0'))
                         .arg(QString::fromUtf16(kWords[i % 10])));
    return lines.join(QStringLiteral("\r\n"));
}

QString longTracks(int count)
{
    QStringList lines;
    // The second title lies three places further on, so it differs from the first. Track 1 pairs
    // indexes 1 and 4 and, being odd, is an Extended mix; track 2 is a Radio one.
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("%1. %2 〜%3〜 / 星野ゆかり feat. The Night Orchestra (%4 Mix)")
                         .arg(i, 2, 10, QLatin1Char('0'))
                         .arg(QString::fromUtf16(kWords[i % 10]),
                              QString::fromUtf16(kWords[(i + 3) % 10]),
                              i % 2 ? QStringLiteral("Extended") : QStringLiteral("Radio")));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace tavori::test
