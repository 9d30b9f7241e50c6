#include "document/music/CompactDisc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <memory>
#include <optional>

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>

namespace tavori {

namespace {

// The frames between the sessions of a disc that holds music and data.
constexpr lsn_t kSessionGap = 11400;

// The library reports what it cannot read on standard error; the reader
// says it in a note instead.
void quiet(cdio_log_level_t, const char*) {}

void silence()
{
    static const bool done = (cdio_log_set_handler(quiet), true);
    Q_UNUSED(done);
}

QString text(const cdtext_t* cdtext, cdtext_field_t field, track_t track)
{
    if (!cdtext)
        return {};
    const char* value = cdtext_get_const(cdtext, field, track);
    return value ? QString::fromUtf8(value).trimmed().normalized(QString::NormalizationForm_C)
                 : QString();
}

// A TOC file's text without its LANGUAGE_MAP { … } blocks; nothing when it
// has none or cannot be read.
std::optional<QByteArray> withoutLanguageMap(const QString& path)
{
    QFile f(path);
    // A TOC file is a few kilobytes; a large one is left to the library.
    if (f.size() > 1024 * 1024 || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray text = f.readAll();
    qsizetype at = text.indexOf("LANGUAGE_MAP");
    if (at < 0)
        return std::nullopt;
    while (at >= 0) {
        const qsizetype close = text.indexOf('}', at);
        if (close < 0)
            return std::nullopt;
        text.remove(at, close + 1 - at);
        at = text.indexOf("LANGUAGE_MAP", at);
    }
    return text;
}

struct Closer
{
    void operator()(CdIo_t* p) const { cdio_destroy(p); }
};

} // namespace

QStringList opticalDrives()
{
    silence();
    QStringList drives;
    char** devices = cdio_get_devices(DRIVER_DEVICE);
    for (char** d = devices; d && *d; ++d)
        drives.append(QString::fromLocal8Bit(*d));
    cdio_free_device_list(devices);
    return drives;
}

bool isCompactDiscSource(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("toc") || suffix == QLatin1String("nrg"))
        return true;
    // Nothing under /dev is an audio file: a device named there is a drive
    // (the library lists only those it has found, not "/dev/cdrom" and the like).
    return path.startsWith(QLatin1String("/dev/")) && !QFileInfo(path).isDir();
}

TrackList readCompactDisc(const QString& source)
{
    silence();
    TrackList list;
    const QString shown =
        source.startsWith(QLatin1String("/dev/")) ? source : QFileInfo(source).fileName();
    const QByteArray name = QFile::encodeName(source);
    // The library tells images from drives by trying each driver in turn,
    // and takes a TOC file for a drive; the name says which it is.
    const QString suffix = QFileInfo(source).suffix().toLower();
    const driver_id_t driver = suffix == QLatin1String("toc")   ? DRIVER_CDRDAO
                               : suffix == QLatin1String("cue") ? DRIVER_BINCUE
                               : suffix == QLatin1String("nrg") ? DRIVER_NRG
                                                                : DRIVER_UNKNOWN;
    std::unique_ptr<CdIo_t, Closer> disc;
    if (driver == DRIVER_CDRDAO) {
        // The library finds the files a TOC file names from the current
        // folder, not from the TOC file's, so it is opened from there.
        // Nor does it read the language map that cdrdao writes into a
        // CD_TEXT block; a copy without it is opened then.
        QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/tavori-XXXXXX.toc"));
        QByteArray opened = QFile::encodeName(QFileInfo(source).fileName());
        if (const std::optional<QByteArray> plain = withoutLanguageMap(source);
            plain && copy.open() && copy.write(*plain) == plain->size() && copy.flush())
            opened = QFile::encodeName(copy.fileName());
        const QString before = QDir::currentPath();
        QDir::setCurrent(QFileInfo(source).absolutePath());
        disc.reset(cdio_open(opened.constData(), driver));
        QDir::setCurrent(before);
    } else {
        disc.reset(cdio_open(name.constData(), driver));
    }
    if (!disc) {
        list.notes.append(
            QStringLiteral(
                "%1 を CD として開けません（ディスクが入っていないか、読めない形式です）。")
                .arg(shown));
        return list;
    }
    const track_t first = cdio_get_first_track_num(disc.get());
    const track_t count = cdio_get_num_tracks(disc.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        list.notes.append(
            QStringLiteral("%1 の目次が読めません（音楽 CD が入っていないようです）。").arg(shown));
        return list;
    }
    const cdtext_t* cdtext = cdio_get_cdtext(disc.get());
    list.album = text(cdtext, CDTEXT_FIELD_TITLE, 0);
    list.albumArtist = text(cdtext, CDTEXT_FIELD_PERFORMER, 0);

    int dataTracks = 0;
    bool anyTitle = false;
    for (track_t t = first; t < first + count; ++t) {
        if (cdio_get_track_format(disc.get(), t) != TRACK_FORMAT_AUDIO) {
            ++dataTracks;
            continue;
        }
        Track track;
        track.number = t;
        track.file = source;
        track.title = text(cdtext, CDTEXT_FIELD_TITLE, t);
        track.artist = text(cdtext, CDTEXT_FIELD_PERFORMER, t);
        if (track.artist.isEmpty())
            track.artist = list.albumArtist;
        anyTitle = anyTitle || !track.title.isEmpty();
        if (track.title.isEmpty())
            track.title = QStringLiteral("トラック %1").arg(t);
        // Each track runs to the start of the next, the last to the lead-out.
        const lsn_t start = cdio_get_track_lsn(disc.get(), t);
        const track_t next =
            t + 1 < first + count ? track_t(t + 1) : track_t(CDIO_CDROM_LEADOUT_TRACK);
        lsn_t end = cdio_get_track_lsn(disc.get(), next);
        // On a disc with its data in a second session after the music, the
        // lead-out and lead-in between the sessions are no part of the track.
        if (next != CDIO_CDROM_LEADOUT_TRACK &&
            cdio_get_track_format(disc.get(), next) != TRACK_FORMAT_AUDIO &&
            end - start > kSessionGap)
            end -= kSessionGap;
        if (start != CDIO_INVALID_LSN && end != CDIO_INVALID_LSN && end > start)
            track.lengthMs = qint64(end - start) * 1000 / CDIO_CD_FRAMES_PER_SEC;
        list.tracks.append(track);
    }
    if (dataTracks > 0)
        list.notes.append(QStringLiteral("%1 のデータトラック %2 個は曲目に入れません。")
                              .arg(shown)
                              .arg(dataTracks));
    if (list.tracks.isEmpty())
        list.notes.append(QStringLiteral("%1 には音楽のトラックがありません。").arg(shown));
    else if (!anyTitle)
        list.notes.append(
            QStringLiteral("%1 には CD-Text がないので、曲名は「トラック 1」… としました。")
                .arg(shown));
    return list;
}

} // namespace tavori
