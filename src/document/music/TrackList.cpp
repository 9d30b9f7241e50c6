/*
 * Puts the tracks of a list in order and turns them into index lines, lengths and a spine title.
 * sortTracks() changes the list in place and falls back on fileNameLess() where disc and number
 * tie. trackLines() does not sort: it takes the tracks as they stand, so a caller who wants them
 * in order sorts first. Disc numbers of zero or below count as disc 1 in both.
 */
#include "document/music/TrackList.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>

namespace tavori {

bool fileNameLess(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Leading zeros aside, a longer run of digits is the larger number.
            QStringView ta = QStringView(a).mid(i, ei - i), tb = QStringView(b).mid(j, ej - j);
            // One digit stays, so "000" compares as "0" and not as an empty run.
            while (ta.size() > 1 && ta.front() == QLatin1Char('0'))
                ta = ta.mid(1);
            while (tb.size() > 1 && tb.front() == QLatin1Char('0'))
                tb = tb.mid(1);
            if (ta.size() != tb.size())
                return ta.size() < tb.size();
            // Runs of equal length sort as text just as they do as numbers; with no conversion, a
            // very long run cannot overflow.
            if (const int c = ta.compare(tb))
                return c < 0;
            // Equal numbers may differ in length: "t01a" and "t1b" go on at "a" and "b", each from
            // its own index.
            i = ei;
            j = ej;
            continue;
        }
        const int c = QString::compare(a.mid(i, 1), b.mid(j, 1), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        ++i;
        ++j;
    }
    // Compares what is left, not the whole sizes: "t01" and "t1" both end here with nothing left,
    // so neither is less and the stable sort keeps their order.
    return a.size() - i < b.size() - j;
}

void sortTracks(QList<Track>& tracks)
{
    // Missing numbers become the largest int and so sort last within their disc.
    const auto key = [](int n) { return n > 0 ? n : INT_MAX; };
    std::stable_sort(tracks.begin(), tracks.end(), [&](const Track& a, const Track& b) {
        // A file without a disc number belongs to the first disc.
        const int da = a.disc > 0 ? a.disc : 1;
        const int db = b.disc > 0 ? b.disc : 1;
        if (da != db)
            return da < db;
        if (key(a.number) != key(b.number))
            return key(a.number) < key(b.number);
        return fileNameLess(QFileInfo(a.file).fileName(), QFileInfo(b.file).fileName());
    });
}

QString lengthText(qint64 lengthMs)
{
    if (lengthMs < 0)
        return {};
    // Half a second is added before the division cuts off: 204500 ms gives 205 s, "3:25", and
    // 204499 ms gives "3:24". Minutes do not roll over into hours.
    const qint64 seconds = (lengthMs + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QStringList trackLines(const TrackList& list, TrackLineFormat format)
{
    QSet<int> discs;
    for (const Track& t : list.tracks)
        discs.insert(t.disc > 0 ? t.disc : 1);
    const bool severalDiscs = discs.size() > 1;
    // At least two digits, three from 100 tracks on. It is a minimum, so a higher track number
    // still prints in full.
    const int width = qMax(2, int(QString::number(list.tracks.size()).size()));

    // Tracks without a number take the numbers after the highest of their
    // disc, in the order they stand.
    QHash<int, int> nextNumber;
    for (const Track& t : list.tracks) {
        const int disc = t.disc > 0 ? t.disc : 1;
        // This pass must finish before numbers are given out: 3, none, 7, none on one disc become
        // 03, 08, 07, 09.
        nextNumber[disc] = qMax(nextNumber.value(disc), t.number);
    }

    QStringList lines;
    for (const Track& t : list.tracks) {
        const int disc = t.disc > 0 ? t.disc : 1;
        const int shownNumber = t.number > 0 ? t.number : ++nextNumber[disc];
        QString number = QStringLiteral("%1").arg(shownNumber, width, 10, QLatin1Char('0'));
        if (severalDiscs)
            number = QString::number(disc) + QLatin1Char('-') + number;

        QString text = t.title;
        // With no album artist, each artist given is shown.
        if (!t.artist.isEmpty() && t.artist.compare(list.albumArtist, Qt::CaseInsensitive) != 0)
            text += QStringLiteral(" / ") + t.artist;
        const QString length = lengthText(t.lengthMs);

        switch (format) {
        case TrackLineFormat::NumberTitleLength:
            text = number + QStringLiteral(". ") + text;
            if (!length.isEmpty())
                text += QStringLiteral("  ") + length;
            break;
        case TrackLineFormat::NumberTitle:
            text = number + QStringLiteral(". ") + text;
            break;
        case TrackLineFormat::NumberTitleParenLength:
            text = number + QLatin1Char(' ') + text;
            if (!length.isEmpty())
                text += QStringLiteral(" (") + length + QLatin1Char(')');
            break;
        case TrackLineFormat::TitleOnly:
            break;
        }
        lines.append(text);
    }
    return lines;
}

QString spineTitle(const TrackList& list)
{
    if (list.albumArtist.isEmpty())
        return list.album;
    if (list.album.isEmpty())
        return list.albumArtist;
    // U+2015 is the dash that code page 932 holds.
    return list.albumArtist + QStringLiteral(" \u2015 ") + list.album;
}

} // namespace tavori
