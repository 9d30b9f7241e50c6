/*
 * Turns the text of a cue sheet into a list of tracks with titles, artists and lengths. Parsing
 * goes line by line and keeps its place in a few local variables, so the order of FILE, TRACK and
 * INDEX lines decides what each line belongs to. Reading a sheet file then adds what the text
 * cannot tell: it looks for the named audio files and works out how long each track lasts. Places
 * and lengths are counted in frames, 75 a second, and become milliseconds at the very end. Trouble
 * with a line, a file or a length ends up as a note in the result.
 */
#include "document/music/CueSheet.h"

#include "document/music/AudioTags.h"
#include "document/music/MusicText.h"
#include "platform/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QRegularExpression>

namespace tavori {

namespace {

// A sheet that goes on for ever is not a cue sheet; the notes stop here.
constexpr int kMostNotes = 20;
// Nor is a file that large.
constexpr qint64 kLargestSheet = 4 * 1024 * 1024;

// The words of a line: a quoted one keeps its blanks; a quote that is never
// closed runs to the end of the line.
QStringList words(const QString& line, bool* unclosed)
{
    QStringList out;
    *unclosed = false;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        if (i >= line.size())
            break;
        // A quote opens a quoted word just at the start of a word; inside a bare word it is an
        // ordinary character. Text right after a closing quote begins a new word, so "a"b gives a
        // and b, and "" gives an empty word that still holds its position.
        if (line[i] == QLatin1Char('"')) {
            const qsizetype end = line.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0) {
                *unclosed = true;
                // The unclosed word is kept as well as reported, so a title that lacks its last
                // quote is still used.
                out.append(line.mid(i + 1));
                break;
            }
            out.append(line.mid(i + 1, end - i - 1));
            i = end + 1;
        } else {
            qsizetype end = i;
            while (end < line.size() && !line[end].isSpace())
                ++end;
            out.append(line.mid(i, end - i));
            i = end;
        }
    }
    return out;
}

// "mm:ss:ff" in frames; -1 when it is no time.
qint64 frames(const QString& text)
{
    static const QRegularExpression time(QStringLiteral("^(\\d{1,4}):(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return -1;
    const qint64 mm = m.captured(1).toLongLong();
    const int ss = m.captured(2).toInt();
    const int ff = m.captured(3).toInt();
    if (ss >= 60 || ff >= 75)
        return -1;
    // "03:25:40" gives (3 * 60 + 25) * 75 + 40 = 15415 frames. Seconds from 60 and frames from 75
    // were refused above, so two different texts cannot mean the same place except by leading
    // zeros.
    return (mm * 60 + ss) * 75 + ff;
}

// Joins the words from that position on with one blank each, so a title written without quotes is
// read whole. Runs of blanks between bare words shrink to one; those inside a quoted word stay.
// Gives an empty string when there are no such words.
QString rest(const QStringList& w, int from)
{
    return w.mid(from).join(QLatin1Char(' '));
}

} // namespace

CueSheet parseCueSheet(const QString& text)
{
    CueSheet sheet;
    QString file;
    // Together these two tell three states apart: before the first TRACK line (titles belong to
    // the disc), inside an audio track (they belong to that track), and inside a data or
    // unreadable track (they are dropped).
    bool inTrack = false;
    bool audioTrack = false;
    int dataTracks = 0;
    int lineNo = 0;
    int unread = 0;
    QHash<qsizetype, QPair<QString, qint64>> pregaps; // INDEX 00 of each track
    // Counts past the limit too, so that the closing note can tell how many more there were: 25
    // unreadable lines give 20 notes and a remainder of 5.
    const auto note = [&](const QString& why) {
        if (++unread <= kMostNotes)
            sheet.notes.append(QStringLiteral("%1 行目: %2").arg(lineNo).arg(why));
    };

    // The two-character line end has to come first in the pattern. Otherwise it would count as two
    // breaks, and the line numbers in the notes would run ahead of the sheet.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& raw : lines) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        bool unclosed = false;
        const QStringList w = words(line, &unclosed);
        const QString key = w.value(0).toUpper();
        if (unclosed)
            note(QStringLiteral("引用符が閉じていません: %1").arg(line));
        // Looked up afresh for each line, because appending a track may move the list's elements
        // and leave an older pointer dangling.
        CueSheet::Entry* track = inTrack && audioTrack ? &sheet.tracks.last() : nullptr;

        if (key == QLatin1String("REM")) {
            const QString what = w.value(1).toUpper();
            if (what == QLatin1String("DATE"))
                sheet.date = rest(w, 2);
            else if (what == QLatin1String("DISCNUMBER"))
                sheet.disc = w.value(2).toInt();
        } else if (key == QLatin1String("TITLE")) {
            // With no open audio track but inTrack set, neither branch applies: a data track's
            // title must not replace the disc's.
            if (track)
                track->title = rest(w, 1);
            else if (!inTrack)
                sheet.title = rest(w, 1);
        } else if (key == QLatin1String("PERFORMER")) {
            if (track)
                track->performer = rest(w, 1);
            else if (!inTrack)
                sheet.performer = rest(w, 1);
        } else if (key == QLatin1String("FILE")) {
            // FILE "name" TYPE: the type is the last word. The open track
            // stays open: its INDEX 01 may follow in the new file.
            file = w.size() > 2 ? w.mid(1, w.size() - 2).join(QLatin1Char(' ')) : w.value(1);
            // A name that comes up again is not added, and keeps the type of its first mention.
            // Both lists grow together, so one index serves for a file's name and its type.
            if (!file.isEmpty() && !sheet.files.contains(file)) {
                sheet.files.append(file);
                sheet.fileTypes.append(w.size() > 2 ? w.last().toUpper() : QString());
            }
        } else if (key == QLatin1String("TRACK")) {
            bool ok = false;
            const int number = w.value(1).toInt(&ok);
            inTrack = true;
            audioTrack = w.value(2).toUpper() == QLatin1String("AUDIO");
            if (!ok || number <= 0) {
                note(QStringLiteral("トラック番号が読めません: %1").arg(line));
                // Without a usable number no entry is made, and the lines that follow must not
                // change the track before it. Clearing this flag makes them fall through until the
                // next TRACK line.
                audioTrack = false;
            } else if (!audioTrack) {
                ++dataTracks;
            } else {
                CueSheet::Entry entry;
                entry.number = number;
                // A first guess, replaced when INDEX 01 turns up under a later FILE line.
                entry.file = file;
                sheet.tracks.append(entry);
            }
        } else if (key == QLatin1String("INDEX")) {
            const qint64 at = frames(w.value(2));
            if (at < 0)
                note(QStringLiteral("時間が読めません: %1").arg(line));
            else if (track && w.value(1).toInt() == 1) {
                // The file is taken along with the time, since a time means nothing without the
                // file it counts from. Indexes from 2 up mark places inside a track and are passed
                // over.
                track->start = at;
                track->file = file;
            } else if (track && w.value(1).toInt() == 0 && track->start < 0) {
                // Set aside rather than stored as the start, as INDEX 01 may still follow, perhaps
                // in another file. The key is the position in the list, because track numbers may
                // repeat in a faulty sheet.
                pregaps[sheet.tracks.size() - 1] = {file, at};
            }
        } else if (key == QLatin1String("CATALOG") || key == QLatin1String("CDTEXTFILE") ||
                   key == QLatin1String("SONGWRITER") || key == QLatin1String("ISRC") ||
                   key == QLatin1String("FLAGS") || key == QLatin1String("PREGAP") ||
                   key == QLatin1String("POSTGAP")) {
            // Nothing of these goes onto a card.
        } else {
            note(QStringLiteral("読めない行です: %1").arg(line.left(60)));
        }
    }
    // Decided after the last line, when it is certain which tracks have no INDEX 01. The hash has
    // no order, but each step changes an entry of its own.
    for (auto it = pregaps.begin(); it != pregaps.end(); ++it) {
        CueSheet::Entry& e = sheet.tracks[it.key()];
        if (e.start < 0) {
            e.file = it->first;
            e.start = it->second;
            e.startsAtPregap = true;
        }
    }
    if (unread > kMostNotes)
        sheet.notes.append(
            QStringLiteral("読めない行がほかに %1 行あります。").arg(unread - kMostNotes));
    if (dataTracks > 0)
        sheet.notes.append(
            QStringLiteral("データトラック %1 個は曲目に入れません。").arg(dataTracks));
    return sheet;
}

namespace {

// The audio file a sheet names, beside the sheet; a rip converted after the
// sheet was written keeps its name under another extension.
QString findAudio(const QDir& dir, const QString& named)
{
    if (named.isEmpty())
        return {};
    // Sheets written on Windows separate folders with backslashes, which other systems take for
    // part of the name.
    QString name = named;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo direct(QFileInfo(name).isAbsolute() ? name : dir.filePath(name));
    if (direct.isFile())
        return direct.filePath();
    // The folder in the sheet may be one from another computer, so the bare file name is tried in
    // the sheet's folder next.
    const QString base = QFileInfo(name).completeBaseName();
    const QFileInfo local(dir.filePath(QFileInfo(name).fileName()));
    if (local.isFile())
        return local.filePath();
    // The pattern without its star is the new ending: for "01. Song.wav" and "*.flac" this tries
    // "01. Song.flac". The first pattern with a matching file wins.
    for (const QString& pattern : audioFilePatterns()) {
        const QFileInfo other(dir.filePath(base + pattern.mid(1)));
        if (other.isFile())
            return other.filePath();
    }
    return {};
}

} // namespace

TrackList readCueSheet(const QString& path, QStringList* audioFiles, const QByteArray& encoding)
{
    TrackList list;
    const QString shown = QFileInfo(path).fileName();
    QFile f(path);
    // Checked before opening, so that a huge file is not loaded into memory. A file that does not
    // exist has size 0, passes here and gets its note from the failed open.
    if (f.size() > kLargestSheet) {
        list.notes.append(QStringLiteral("%1 は大きすぎてキューシートとは思えません。").arg(shown));
        return list;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        list.notes.append(
            QStringLiteral("%1 を開けません: %2").arg(shown, readableReason(f.errorString())));
        return list;
    }
    const QString text = MusicText::decodeCueSheet(f.readAll(), encoding);
    const CueSheet sheet = parseCueSheet(text);
    // Copied before the check for tracks, so a sheet that yields none still shows which lines
    // could not be read.
    for (const QString& n : sheet.notes)
        list.notes.append(shown + QStringLiteral(" ") + n);
    if (sheet.tracks.isEmpty()) {
        list.notes.append(QStringLiteral("%1 に曲が見つかりません。").arg(shown));
        return list;
    }
    if (MusicText::hasUnreadable(text))
        list.notes.append(
            QStringLiteral("%1 には読めない文字（�）があります。文字コードを選び直すと"
                           "読めることがあります。")
                .arg(shown));
    list.album = sheet.title;
    list.albumArtist = sheet.performer;
    list.date = sheet.date;

    const QDir dir = QFileInfo(path).absoluteDir();
    QHash<QString, QString> found; // a FILE line's name and the audio file for it
    for (const QString& named : sheet.files) {
        const QString audio = findAudio(dir, named);
        found.insert(named, audio);
        // Two FILE names can lead to one audio file, such as a.wav and a.flac when just the second
        // exists, so it is checked for here.
        if (audioFiles && !audio.isEmpty() && !audioFiles->contains(audio))
            audioFiles->append(audio);
    }
    QHash<QString, qint64> lengths; // in frames; -1 when unknown
    // The length of the file a FILE line names. Failures are remembered like lengths, so a file is
    // opened once at the most, however many tracks it holds.
    const auto frameLength = [&](const QString& named) -> qint64 {
        const auto it = lengths.constFind(named);
        if (it != lengths.constEnd())
            return *it;
        const QString audio = found.value(named);
        const QString type = sheet.fileTypes.value(sheet.files.indexOf(named));
        qint64 length = -1;
        if (audio.isEmpty()) {
        } else if (type == QLatin1String("BINARY") || type == QLatin1String("MOTOROLA")) {
            // Raw sound as on the disc: 2352 bytes a frame.
            length = QFileInfo(audio).size() / 2352;
        } else {
            const std::optional<AudioTags> tags = readAudioTags(audio, encoding);
            if (tags && tags->lengthMs > 0)
                length = tags->lengthMs * 75 / 1000;
        }
        lengths.insert(named, length);
        return length;
    };
    // Frames from a place in one file to a place in the same or a later one;
    // -1 when a file between is not known.
    const auto span = [&](const QString& fromFile, qint64 from, const QString& toFile,
                          qint64 to) -> qint64 {
        const qsizetype a = sheet.files.indexOf(fromFile);
        const qsizetype b = sheet.files.indexOf(toFile);
        // Compared before the indexes are checked, so tracks of a sheet without a FILE line, whose
        // file names are both empty, still get their lengths from their starts.
        if (fromFile == toFile)
            return to > from ? to - from : -1;
        if (a < 0 || b < 0 || b < a)
            return -1;
        // Begins with the difference of the two places and adds the length of each file from the
        // first up to, but not including, the last. From frame 150 of a file of 15000 frames to
        // frame 0 of the next: 0 - 150 + 15000 = 14850, or 198 seconds.
        qint64 total = to - from;
        for (qsizetype k = a; k < b; ++k) {
            const qint64 length = frameLength(sheet.files[k]);
            if (length < 0)
                return -1;
            total += length;
        }
        return total > 0 ? total : -1;
    };

    for (qsizetype i = 0; i < sheet.tracks.size(); ++i) {
        const CueSheet::Entry& e = sheet.tracks[i];
        Track t;
        t.disc = sheet.disc;
        t.number = e.number;
        t.title = e.title.normalized(QString::NormalizationForm_C);
        t.artist = (e.performer.isEmpty() ? sheet.performer : e.performer)
                       .normalized(QString::NormalizationForm_C);
        // The sheet itself, not the audio file the track lies in.
        t.file = path;
        if (t.title.isEmpty()) {
            t.title = QStringLiteral("トラック%1").arg(e.number, 2, 10, QLatin1Char('0'));
            list.notes.append(QStringLiteral("%1 のトラック %2 には TITLE がありません。")
                                  .arg(shown)
                                  .arg(e.number));
        }
        if (e.start < 0) {
            list.notes.append(QStringLiteral("%1 のトラック %2 には INDEX 01 がありません。")
                                  .arg(shown)
                                  .arg(e.number));
            // Kept without a length, so that the track still appears in the list.
            list.tracks.append(t);
            continue;
        }
        // Three cases: the next track's start is known and ends this one; it is unknown but in the
        // same file, so the end is unknown too; or this track is the last or the last in its file,
        // and runs to the end of that file.
        const CueSheet::Entry* next = i + 1 < sheet.tracks.size() ? &sheet.tracks[i + 1] : nullptr;
        qint64 length = -1;
        if (next && next->start >= 0) {
            length = span(e.file, e.start, next->file, next->start);
        } else if (next && next->file == e.file) {
            // The next track's start in this file is not known.
        } else {
            const qint64 fileLength = frameLength(e.file);
            if (fileLength > e.start)
                length = fileLength - e.start;
        }
        if (length > 0)
            t.lengthMs = length * 1000 / 75;
        else
            list.notes.append(
                QStringLiteral("%1 のトラック %2 の長さが分かりません（音声ファイル %3 "
                               "が見つからないか、読めません）。")
                    .arg(shown)
                    .arg(e.number)
                    .arg(e.file.isEmpty() ? QStringLiteral("（FILE なし）") : e.file));
        list.tracks.append(t);
    }
    return list;
}

} // namespace tavori
