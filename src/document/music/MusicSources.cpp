/*
 * Gathers tracks from folders, audio files, cue sheets and discs into one list. The given paths
 * are first sorted by kind, with folders searched on the way, and then read kind by kind: cue
 * sheets, discs, loose audio files. Cue sheets have to come before the audio files, because they
 * tell which of those are already covered. Each source also puts forward its album, artist and
 * date, and the most common value of each is used for the whole list.
 */
#include "document/music/MusicSources.h"

#include "document/music/AudioTags.h"
#include "document/music/CompactDisc.h"
#include "document/music/CueSheet.h"
#include "document/music/MusicText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace tavori {

namespace {

// The given folder counts as level 1, so its subfolders and their subfolders are read, and nothing
// below them.
constexpr int kDeepest = 3;
// More files than a disc set could hold: the rest of the folder is left.
constexpr int kMostFiles = 2000;
// A card holds a few dozen lines at the most.
constexpr int kManyTracks = 99;

// Filled by one search after another, so the file limit holds for the given folders together, not
// for each.
struct Found
{
    QStringList cueSheets;
    QStringList audio;
    bool cut = false;
};

void collect(const QString& folder, int depth, Found& found)
{
    QDir dir(folder);
    QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable);
    // The order matters beyond looks: cue sheets without a disc number are numbered in the order
    // they are found.
    std::sort(entries.begin(), entries.end(), [&](const QFileInfo& a, const QFileInfo& b) {
        return fileNameLess(a.fileName(), b.fileName());
    });
    for (const QFileInfo& e : entries) {
        // Once the limit is reached, the folders further up stop here too at their next entry,
        // which ends the whole search.
        if (found.cueSheets.size() + found.audio.size() >= kMostFiles) {
            found.cut = true;
            return;
        }
        if (e.isDir()) {
            // A linked folder may lead back to one above it and bring in the same files again.
            if (depth < kDeepest && !e.isSymLink())
                collect(e.filePath(), depth + 1, found);
        } else if (isCueSheetName(e.filePath())) {
            found.cueSheets.append(e.filePath());
        } else if (isAudioFileName(e.filePath())) {
            found.audio.append(e.filePath());
        }
    }
}

// The most common non-empty value.
QString mostCommon(const QStringList& values)
{
    QHash<QString, int> counts;
    QString best;
    for (const QString& v : values) {
        if (v.isEmpty())
            continue;
        // The empty string is never counted, so the first value beats a count of 0. On a tie the
        // value that got to that count first stays: A, B, B, A gives B.
        if (++counts[v] > counts.value(best))
            best = v;
    }
    return best;
}

} // namespace

bool isCueSheetName(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("cue"), Qt::CaseInsensitive) == 0;
}

bool isMusicSource(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() || isCueSheetName(path) || isAudioFileName(path) ||
           isCompactDiscSource(path);
}

TrackList readMusicSources(const QStringList& paths, const QByteArray& encoding)
{
    TrackList list;
    Found found;
    QStringList discs;
    for (const QString& p : paths) {
        const QFileInfo info(p);
        if (isCompactDiscSource(p))
            discs.append(p);
        else if (info.isDir())
            collect(info.filePath(), 1, found);
        else if (!info.exists())
            list.notes.append(QStringLiteral("%1 が見つかりません。").arg(info.fileName()));
        else if (isCueSheetName(p))
            found.cueSheets.append(info.filePath());
        else {
            // A file named directly is tried whatever its extension; if the tag reader refuses it,
            // a note says so.
            found.audio.append(info.filePath());
        }
    }
    if (found.cut)
        list.notes.append(QStringLiteral("ファイルが多すぎるため、最初の %1 個だけを読みました。")
                              .arg(kMostFiles));

    // The audio files that the sheets name are the sheets' tracks already.
    QSet<QString> named;
    // One entry for each sheet or loose file, so a sheet of 12 tracks weighs as much as a single
    // audio file.
    QStringList albums, artists, dates;
    int sheetNo = 0;
    for (const QString& sheetPath : found.cueSheets) {
        ++sheetNo;
        QStringList audioFiles;
        TrackList sheet = readCueSheet(sheetPath, &audioFiles, encoding);
        list.notes += sheet.notes;
        // Absolute paths, so that a file given by a relative path is still recognised as the one a
        // sheet names.
        for (const QString& a : audioFiles)
            named.insert(QFileInfo(a).absoluteFilePath());
        for (Track& t : sheet.tracks) {
            // A disc number in the sheet itself goes first. A single sheet stays without one.
            if (t.disc <= 0 && found.cueSheets.size() > 1)
                t.disc = sheetNo;
        }
        if (!sheet.tracks.isEmpty()) {
            albums.append(sheet.album);
            artists.append(sheet.albumArtist);
            dates.append(sheet.date);
        }
        list.tracks += sheet.tracks;
    }

    QStringList trackArtists;
    for (const QString& source : discs) {
        TrackList disc = readCompactDisc(source);
        list.notes += disc.notes;
        for (Track& t : disc.tracks) {
            if (discs.size() + found.cueSheets.size() > 1)
                t.disc = int(discs.indexOf(source)) + 1;
            trackArtists.append(t.artist);
        }
        // A source without tracks has no say in the album or artist. A disc adds no date, as its
        // reader gives none.
        if (!disc.tracks.isEmpty()) {
            albums.append(disc.album);
            artists.append(disc.albumArtist);
        }
        list.tracks += disc.tracks;
    }
    for (const QString& path : found.audio) {
        if (named.contains(QFileInfo(path).absoluteFilePath()))
            continue;
        const QString shown = QFileInfo(path).fileName();
        const std::optional<AudioTags> tags = readAudioTags(path, encoding);
        if (!tags) {
            list.notes.append(QStringLiteral("%1 は音声ファイルとして読めません。").arg(shown));
            continue;
        }
        for (const QString* text :
             {&tags->title, &tags->artist, &tags->album, &tags->albumArtist}) {
            if (MusicText::hasUnreadable(*text)) {
                list.notes.append(QStringLiteral("%1 のタグには読めない文字（�）があります。"
                                                 "文字コードを選び直すと読めることがあります。")
                                      .arg(shown));
                // One note for a file is enough, however many of its fields are affected.
                break;
            }
        }
        Track t;
        t.disc = tags->disc;
        t.number = tags->number;
        t.title = tags->title;
        t.artist = tags->artist;
        t.lengthMs = tags->lengthMs;
        t.file = path;
        if (t.title.isEmpty()) {
            // Drops just the last extension: "01. Intro.mp3" becomes "01. Intro".
            t.title = QFileInfo(path).completeBaseName();
            list.notes.append(
                QStringLiteral("%1 にはタイトルがないので、ファイル名を使います。").arg(shown));
        }
        albums.append(tags->album);
        artists.append(tags->albumArtist);
        dates.append(tags->date);
        trackArtists.append(t.artist);
        list.tracks.append(t);
    }

    list.album = mostCommon(albums);
    list.albumArtist = mostCommon(artists);
    // Files without an album artist: the artist of most of the tracks stands
    // for the album, and the others are named on their lines.
    if (list.albumArtist.isEmpty()) {
        const QString usual = mostCommon(trackArtists);
        // More than half is needed, with tracks that name no artist counted in the total: 6 of 10
        // will do, 5 of 10 will not.
        if (!usual.isEmpty() && trackArtists.count(usual) * 2 > trackArtists.size())
            list.albumArtist = usual;
    }
    list.date = mostCommon(dates);

    sortTracks(list.tracks);
    // Added just when no other note has explained the empty list, as for an empty folder.
    if (list.tracks.isEmpty() && list.notes.isEmpty())
        list.notes.append(QStringLiteral("音声ファイルもキューシートも見つかりません。"));
    // A warning alone: the tracks past this number stay in the list.
    if (list.tracks.size() > kManyTracks)
        list.notes.append(QStringLiteral("%1 曲あります。カードに収まらないかもしれません。")
                              .arg(list.tracks.size()));
    return list;
}

} // namespace tavori
