// Reads a corpus of music files in the shapes other programs write them (cue
// sheets of several rippers and dialects and encodings, tags as taggers of
// several eras write them) and counts, for each kind, the sources whose track
// lines come out right, those that give no track at all, and those that give
// wrong lines. The files are made here, with the tag library writing the
// tags, so that the same corpus can be read by any version of the readers.
//
// bench_music_corpus [-v]   (-v prints each source's lines)
#include "document/music/MusicSources.h"
#include "document/music/TrackList.h"
#include "support/AudioBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>

#include <taglib/apetag.h>
#include <taglib/fileref.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>

using namespace tavori;

namespace {

// One source to read and the exact lines it has to give. The kind groups sources in the closing
// table, so sources sharing a kind share a row; the name serves only for the printout.
struct Case
{
    QString kind;
    QString name;
    QStringList sources;
    QStringList expected;
};

// Points at the temporary folder that main owns. It is null until main sets it, so the builders
// below can run only after that, and the folder has to outlive the reading as well.
QTemporaryDir* g_root = nullptr;
QList<Case> g_cases;

// Makes the folder under the root if it is not there yet. Asking twice for one name gives the same
// folder, so every caller needs a name of its own or the files of two cases mix.
QString dirFor(const QString& name)
{
    const QString path = g_root->filePath(name);
    QDir().mkpath(path);
    return path;
}

// True only if the file opened and took the whole array. The file is closed on return, so the tag
// library can open the same path straight afterwards.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Qt's own converters cover the Unicode forms, Latin-1 and the system encoding, so this name
// resolves only where Qt has ICU behind it.
QByteArray cp932(const QString& text)
{
    QStringEncoder e("windows-31j");
    return e.encode(text);
}

// Unlike Latin-1, this code page has printable characters between 0x80 and 0x9F, such as the curly
// apostrophe and the en dash that the English titles use.
QByteArray cp1252(const QString& text)
{
    QStringEncoder e("windows-1252");
    return e.encode(text);
}

// Goes through UTF-8 with the encoding named, because a plain char pointer would be taken as
// Latin-1 and break the Japanese texts.
TagLib::String tl(const QString& s)
{
    return TagLib::String(s.toUtf8().constData(), TagLib::String::UTF8);
}

using Tags = QList<QPair<QString, QStringList>>;

// Writes tags through the library's format-neutral property map, so one function serves WAV and
// FLAC alike. The file has to exist already, with valid audio in it.
bool tagFile(const QString& path, const Tags& tags)
{
    // With no tags the file is not even opened, so it stays exactly as its bytes were written and
    // carries no empty tag.
    if (tags.isEmpty())
        return true;
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef f(name.constData());
    if (f.isNull())
        return false;
    // Starts from what the file already holds, since setProperties takes the map as the full set;
    // the loop then replaces key by key.
    TagLib::PropertyMap map = f.file()->properties();
    for (const auto& [key, values] : tags) {
        TagLib::StringList list;
        for (const QString& v : values)
            list.append(tl(v));
        // All values of a key go in as one list, which is how two artists end up as two separate
        // values and not as one joined text.
        map.replace(tl(key), list);
    }
    f.file()->setProperties(map);
    return f.save();
}

// The order of the two calls matters: the tags are added to the file that write has just made, and
// a failed write skips them.
bool wav(const QString& path, double seconds, const Tags& tags = {})
{
    return write(path, test::wavBytes(seconds)) && tagFile(path, tags);
}

// A WAV whose only tag is a RIFF INFO list with these raw bytes, as Windows
// programs wrote it in the ANSI code page.
bool wavWithInfo(const QString& path, double seconds, const QByteArray& title,
                 const QByteArray& artist)
{
    // Builds one RIFF subchunk: four-letter id, size, then the text with its closing zero byte.
    const auto sub = [](const char* id, QByteArray text) {
        text.append('\0');
        QByteArray c(id);
        // The size is written before the padding, because RIFF does not count the pad byte. Six
        // bytes of Shift_JIS text plus the zero give size 7, and one pad byte then brings the data
        // to 8.
        test::put32(c, text.size());
        c.append(text);
        if (text.size() % 2)
            c.append('\0');
        return c;
    };
    QByteArray info("INFO");
    info += sub("INAM", title) + sub("IART", artist);
    QByteArray list("LIST");
    // The LIST size covers the word INFO and both subchunks with their padding, but not the LIST
    // id or the size field itself.
    test::put32(list, info.size());
    list.append(info);
    return write(path, test::wavBytes(seconds, list));
}

bool flac(const QString& path, double seconds, const Tags& tags = {})
{
    return write(path, test::flacBytes(seconds)) && tagFile(path, tags);
}

// An MP3 with an ID3v2 tag of that version and text encoding.
bool mp3(const QString& path, const Tags& tags, int version, TagLib::String::Type encoding)
{
    if (!write(path, test::silentMp3Frames(40)))
        return false;
    const QByteArray name = QFile::encodeName(path);
    TagLib::MPEG::File f(name.constData());
    // The frame factory is one shared object, so this setting holds for the whole process until it
    // is changed again below.
    TagLib::ID3v2::FrameFactory::instance()->setDefaultTextEncoding(encoding);
    TagLib::PropertyMap map;
    for (const auto& [key, values] : tags) {
        TagLib::StringList list;
        for (const QString& v : values)
            list.append(tl(v));
        map.replace(tl(key), list);
    }
    // The argument true makes the tag if the file has none, as is the case with these bare frames.
    f.ID3v2Tag(true)->setProperties(map);
    // Any version other than 3 is saved as ID3v2.4. StripOthers takes out other kinds of tag, so
    // that the ID3v2 tag is the only source of text.
    const bool ok = f.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers,
                           version == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4);
    // Puts the shared setting back to Latin-1, so that a later case does not depend on which
    // encoding ran before it.
    TagLib::ID3v2::FrameFactory::instance()->setDefaultTextEncoding(TagLib::String::Latin1);
    return ok;
}

// An MP3 whose ID3v2 frames are marked Latin-1 and hold these raw bytes.
bool mp3Latin1Frames(const QString& path, const QByteArray& title, const QByteArray& artist)
{
    if (!write(path, test::silentMp3Frames(40)))
        return false;
    const QByteArray name = QFile::encodeName(path);
    TagLib::MPEG::File f(name.constData());
    // TIT2 is the title frame and TPE1 the artist frame. No track number is written, so the
    // expected lines start with 01.
    for (const auto& [id, bytes] : {QPair<const char*, QByteArray>{"TIT2", title},
                                    QPair<const char*, QByteArray>{"TPE1", artist}}) {
        auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::Latin1);
        // Read as Latin-1, each byte becomes the character of the same value, and saving as
        // Latin-1 turns it back into that byte. The Shift_JIS or Windows-1252 bytes thus reach the
        // file unchanged under a Latin-1 mark.
        frame->setText(TagLib::String(TagLib::ByteVector(bytes.constData(), uint(bytes.size())),
                                      TagLib::String::Latin1));
        // The tag takes ownership of the frame, so it is not deleted here.
        f.ID3v2Tag(true)->addFrame(frame);
    }
    return f.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers);
}

// ID3v1 only, or ID3v1 and a later ID3v2 tag holding only a ReplayGain frame.
bool mp3Id3v1(const QString& path, const QByteArray& title, const QByteArray& artist, int track,
              bool gainTag)
{
    // An ID3v1 tag is found by its place at the very end of the file, so the block has to come
    // after the audio frames.
    if (!write(path, test::silentMp3Frames(40) + test::id3v1Block(title, artist, "Album", track)))
        return false;
    if (!gainTag)
        return true;
    const QByteArray name = QFile::encodeName(path);
    TagLib::MPEG::File f(name.constData());
    auto* gain = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::Latin1);
    gain->setDescription("REPLAYGAIN_TRACK_GAIN");
    gain->setText("-7.10 dB");
    f.ID3v2Tag(true)->addFrame(gain);
    // StripNone keeps the ID3v1 block. DoNotDuplicate stops the library from copying its title and
    // artist into the new ID3v2 tag, which would leave the reader no reason to look at ID3v1 at
    // all.
    return f.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v3,
                  TagLib::File::DoNotDuplicate);
}

// An MP3 with an APEv2 tag and an ID3v1 tag, as Windows players of the 2000s wrote them.
bool mp3Ape(const QString& path, const Tags& tags)
{
    if (!write(path, test::silentMp3Frames(40)))
        return false;
    const QByteArray name = QFile::encodeName(path);
    TagLib::MPEG::File f(name.constData());
    TagLib::PropertyMap map;
    // Only the first value of each key is used here; a key with an empty list would give an empty
    // text.
    for (const auto& [key, values] : tags)
        map.replace(tl(key), TagLib::StringList(tl(values.value(0))));
    f.APETag(true)->setProperties(map);
    // Differs from the APEv2 title on purpose: the expected line carries the APEv2 one, so a
    // reader that prefers ID3v1 shows up as wrong.
    f.ID3v1Tag(true)->setTitle("APE title v1");
    return f.save(TagLib::MPEG::File::APE | TagLib::MPEG::File::ID3v1, TagLib::File::StripOthers);
}

bool adts(const QString& path, double seconds, const Tags& tags)
{
    // The tag is rendered in memory and put before the stream, where ID3v2 belongs, so no file of
    // this type has to be opened for writing.
    QByteArray stream = test::adtsFrames(seconds);
    if (!tags.isEmpty()) {
        TagLib::ID3v2::Tag v2;
        TagLib::PropertyMap map;
        for (const auto& [key, values] : tags)
            map.replace(tl(key), TagLib::StringList(tl(values.value(0))));
        v2.setProperties(map);
        const TagLib::ByteVector r = v2.render();
        stream.prepend(QByteArray(r.data(), int(r.size())));
    }
    return write(path, stream);
}

// Cases are read and printed in the order they are added. The length of the list also supplies
// folder names in buildTags.
void add(const QString& kind, const QString& name, const QStringList& sources,
         const QStringList& expected)
{
    g_cases.append({kind, name, sources, expected});
}

// A cue sheet of three tracks over one image, in the text given.
const char kImageSheet[] = "REM GENRE \"J-Pop\"\r\nREM DATE 1998\r\n"
                           "REM DISCID 5A0B3C04\r\nREM COMMENT \"ExactAudioCopy v1.0b3\"\r\n"
                           "PERFORMER \"%1\"\r\nTITLE \"%2\"\r\n"
                           "FILE \"%3\" WAVE\r\n"
                           "  TRACK 01 AUDIO\r\n    TITLE \"%4\"\r\n    PERFORMER \"%1\"\r\n"
                           "    INDEX 01 00:00:00\r\n"
                           "  TRACK 02 AUDIO\r\n    TITLE \"%5\"\r\n    PERFORMER \"%1\"\r\n"
                           "    INDEX 00 03:18:20\r\n    INDEX 01 03:20:00\r\n"
                           "  TRACK 03 AUDIO\r\n    TITLE \"%6\"\r\n    PERFORMER \"%1\"\r\n"
                           "    INDEX 01 07:00:00\r\n";

QString imageSheet(const QString& performer, const QString& album, const QString& file,
                   const QStringList& titles)
{
    // This form of arg fills all places in one pass, so a percent sign and digit inside a title
    // would not be taken for a place. A missing title becomes an empty text.
    return QString::fromLatin1(kImageSheet)
        .arg(performer, album, file, titles.value(0), titles.value(1), titles.value(2));
}

// The lengths belong to a 600-second image with starts at 0:00, 3:20 and 7:00: 200 s, 220 s and
// the remaining 180 s. Track 1 runs up to INDEX 01 of track 2, not to its INDEX 00 at 3:18. The
// list must hold at least three titles.
QStringList imageLines(const QStringList& t, const QString& performer)
{
    return {"01. " + t[0] + " / " + performer + "  3:20",
            "02. " + t[1] + " / " + performer + "  3:40",
            "03. " + t[2] + " / " + performer + "  3:00"};
}

void buildCueSheets()
{
    const QStringList jp{"はじまり", "遠い街", "おわり"};
    const QStringList en{"Wond’ring Aloud", "Heroes – Live", "Don’t Stop Me Now"};

    struct Encoded
    {
        const char* name;
        QByteArray bytes;
        QStringList titles;
        QString performer;
    };
    const QString jpText = imageSheet("夜空楽団", "星の記憶", "image.wav", jp);
    const QString enText = imageSheet("Jethro Tull", "Aqualung", "image.wav", en);
    // The byte order mark FF FE comes first. The units that follow are copied in the machine's own
    // order, which agrees with the mark on a little-endian machine; each unit takes two bytes.
    QByteArray utf16le("\xFF\xFE");
    utf16le.append(reinterpret_cast<const char*>(jpText.utf16()), jpText.size() * 2);
    // With no mark, the reader has only the bytes to go by: in this mostly ASCII text nearly every
    // second byte is zero.
    const QByteArray utf16plain(reinterpret_cast<const char*>(enText.utf16()), enText.size() * 2);
    // GB18030 contains GBK, and for these common characters the bytes are the same.
    QStringEncoder gbk("GB18030");
    const QStringList zh{"月亮代表我的心", "甜蜜蜜", "小城故事"};
    const QList<Encoded> encoded{
        {"image, UTF-8", jpText.toUtf8(), jp, "夜空楽団"},
        {"image, UTF-8 with BOM", "\xEF\xBB\xBF" + jpText.toUtf8(), jp, "夜空楽団"},
        {"image, Shift_JIS", cp932(jpText), jp, "夜空楽団"},
        {"image, UTF-16LE with BOM", utf16le, jp, "夜空楽団"},
        {"image, UTF-16LE without BOM", utf16plain, en, "Jethro Tull"},
        {"image, Windows-1252", cp1252(enText), en, "Jethro Tull"},
        {"image, GBK", gbk.encode(imageSheet("鄧麗君", "精選", "image.wav", zh)), zh, "鄧麗君"},
        {"image, LF and lower-case words",
         cp1252(enText).replace("\r\n", "\n").replace("TRACK", "track").replace("INDEX", "index"),
         en, "Jethro Tull"},
    };
    int n = 0;
    for (const Encoded& e : encoded) {
        // Each encoding gets its own folder, cue1 onwards, because the sheet and image have the
        // same file names every time.
        const QString dir = dirFor(QStringLiteral("cue%1").arg(++n));
        write(dir + "/image.cue", e.bytes);
        // The sheet gives no end for the last track, so its 3:00 can come only from the length of
        // this image.
        wav(dir + "/image.wav", 600);
        add("cue sheet", e.name, {dir + "/image.cue"}, imageLines(e.titles, e.performer));
        // The same files again, given as a folder. The expected lines are still just three, so the
        // image must not be listed as a track of its own beside the sheet's.
        add("folder with a cue sheet", e.name, {dir}, imageLines(e.titles, e.performer));
    }

    // Converted after ripping: the sheet names the WAV, the folder holds FLAC.
    {
        // The last length still has to be 3:00, which takes finding image.flac in place of the
        // image.wav the sheet names.
        const QString dir = dirFor("converted");
        write(dir + "/image.cue", jpText.toUtf8());
        flac(dir + "/image.flac", 600);
        add("cue sheet", "image converted to FLAC", {dir + "/image.cue"},
            imageLines(jp, "夜空楽団"));
    }

    // One file a track, in the ripper's three layouts.
    const QList<double> seconds{170, 193, 180};
    // Files and seconds belong together by position: 170 s is 2:50, 193 s is 3:13 and 180 s is
    // 3:00.
    const QStringList files{"01 - One.wav", "02 - Two.wav", "03 - Three.wav"};
    const QStringList lines{"01. One / Band  2:50", "02. Two / Band  3:13",
                            "03. Three / Band  3:00"};
    // Makes the three WAV files beside the given sheet and adds the case twice, as sheet and as
    // folder. The name is also the folder's name, so it may be used only once.
    const auto perTrack = [&](const QString& name, const QByteArray& sheet,
                              const QStringList& expected) {
        const QString dir = dirFor(name);
        write(dir + "/disc.cue", sheet);
        for (int i = 0; i < 3; ++i)
            wav(dir + "/" + files[i], seconds[i]);
        add("cue sheet", name, {dir + "/disc.cue"}, expected);
        add("folder with a cue sheet", name, {dir}, expected);
    };
    const QByteArray head = "PERFORMER \"Band\"\r\nTITLE \"Album\"\r\n";
    // Here a track opens under the previous file, where its gap lies, and its INDEX 01 follows
    // under the next FILE line. Track 1 is still the full 2:50 of its file, not the 2:48 up to the
    // gap.
    perTrack("gaps appended",
             head +
                 "FILE \"01 - One.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n"
                 "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n"
                 "    INDEX 00 02:48:20\r\nFILE \"02 - Two.wav\" WAVE\r\n    INDEX 01 00:00:00\r\n"
                 "  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n    INDEX 00 03:11:00\r\n"
                 "FILE \"03 - Three.wav\" WAVE\r\n    INDEX 01 00:00:00\r\n",
             lines);
    // The plain layout: each file holds exactly one track from its first frame, so the lengths are
    // those of the files.
    perTrack("gaps left out",
             head + "FILE \"01 - One.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n"
                    "    INDEX 01 00:00:00\r\nFILE \"02 - Two.wav\" WAVE\r\n  TRACK 02 AUDIO\r\n"
                    "    TITLE \"Two\"\r\n    INDEX 01 00:00:00\r\nFILE \"03 - Three.wav\" WAVE\r\n"
                    "  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n    INDEX 01 00:00:00\r\n",
             lines);
    // Tracks 2 and 3 start two seconds into their files, and those seconds count for the track
    // before: 170 + 2 is 2:52, 193 - 2 + 2 is 3:13 and 180 - 2 is 2:58.
    perTrack("gaps prepended",
             head + "FILE \"01 - One.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n"
                    "    INDEX 01 00:00:00\r\nFILE \"02 - Two.wav\" WAVE\r\n  TRACK 02 AUDIO\r\n"
                    "    TITLE \"Two\"\r\n    INDEX 00 00:00:00\r\n    INDEX 01 00:02:00\r\n"
                    "FILE \"03 - Three.wav\" WAVE\r\n  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n"
                    "    INDEX 00 00:00:00\r\n    INDEX 01 00:02:00\r\n",
             {"01. One / Band  2:52", "02. Two / Band  3:13", "03. Three / Band  2:58"});
    // With no INDEX 01 anywhere, the start has to be taken from INDEX 00; otherwise the tracks
    // would have no start at all.
    perTrack("INDEX 00 alone",
             head + "FILE \"01 - One.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n"
                    "    INDEX 00 00:00:00\r\nFILE \"02 - Two.wav\" WAVE\r\n  TRACK 02 AUDIO\r\n"
                    "    TITLE \"Two\"\r\n    INDEX 00 00:00:00\r\nFILE \"03 - Three.wav\" WAVE\r\n"
                    "  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n    INDEX 00 00:00:00\r\n",
             lines);

    // A sheet with everything a burning program writes, and a data track.
    {
        // The data track must give no line, yet the audio tracks keep their numbers 02 and 03. No
        // disc.bin is made. Of the 420 seconds, 240 go to Song and 180 to Other; the PREGAP and
        // POSTGAP lines change neither length.
        const QString dir = dirFor("full");
        write(dir + "/disc.cue",
              "CATALOG 4988002000000\r\nCDTEXTFILE \"disc.cdt\"\r\nPERFORMER \"Band\"\r\n"
              "TITLE \"Enhanced\"\r\nFILE \"disc.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n"
              "    INDEX 01 00:00:00\r\nFILE \"disc.wav\" WAVE\r\n  TRACK 02 AUDIO\r\n"
              "    TITLE \"Song\"\r\n    SONGWRITER \"Writer\"\r\n    ISRC JPA000000001\r\n"
              "    FLAGS DCP\r\n    PREGAP 00:02:00\r\n    INDEX 01 00:00:00\r\n"
              "  TRACK 03 AUDIO\r\n    TITLE \"Other\"\r\n    INDEX 01 04:00:00\r\n"
              "    POSTGAP 00:02:00\r\n");
        wav(dir + "/disc.wav", 420);
        add("cue sheet", "data track, CD-Text file, flags", {dir + "/disc.cue"},
            {"02. Song / Band  4:00", "03. Other / Band  3:00"});
    }
}

void buildTags()
{
    // Makes one file in a folder of its own and adds it as a case. Most files are called a.mp3 or
    // the like, so the folder is what keeps them apart.
    const auto one = [](const QString& kind, const QString& name,
                        const std::function<bool(const QString&)>& make, const QString& file,
                        const QStringList& expected) {
        // The number is new each time because every call adds one case at its end.
        const QString dir = dirFor("tags-" + QString::number(g_cases.size()));
        if (!make(dir + "/" + file))
            std::fprintf(stderr, "could not make %s\n", qPrintable(name));
        // Added even when the file could not be made, so that the case stays in the totals beside
        // the message.
        add(kind, name, {dir + "/" + file}, expected);
    };
    // The track number has the form number/total; the expected lines show only the 3, padded to
    // 03.
    const Tags basic{{"TITLE", {"夜空のムコウ"}},
                     {"ARTIST", {"SMAP"}},
                     {"ALBUM", {"ベスト"}},
                     {"TRACKNUMBER", {"3/12"}}};
    one("MP3", "ID3v2.3 UTF-16",
        [&](const QString& p) { return mp3(p, basic, 3, TagLib::String::UTF16); }, "a.mp3",
        {"03. 夜空のムコウ / SMAP  0:01"});
    one("MP3", "ID3v2.4 UTF-8",
        [&](const QString& p) { return mp3(p, basic, 4, TagLib::String::UTF8); }, "a.mp3",
        {"03. 夜空のムコウ / SMAP  0:01"});
    // Both artists have to appear, joined by a semicolon. Without a track number the single file
    // counts as 01.
    one("MP3", "ID3v2.4 two artists",
        [&](const QString& p) {
            return mp3(p, {{"TITLE", {"Duet"}}, {"ARTIST", {"piman", "jzig"}}}, 4,
                       TagLib::String::UTF8);
        },
        "a.mp3", {"01. Duet / piman; jzig  0:01"});
    // The artist is in half-width katakana, which Shift_JIS stores as single bytes from 0xA1 to
    // 0xDF; the same bytes are printable characters in Latin-1.
    one("MP3", "ID3v1 Shift_JIS",
        [&](const QString& p) {
            return mp3Id3v1(p, cp932("夜空のムコウ"), cp932("ｽﾏｯﾌﾟ"), 3, false);
        },
        "a.mp3", {"03. 夜空のムコウ / ｽﾏｯﾌﾟ  0:01"});
    // An ID3v2 tag is present but has no title or artist, so the reader must still fall back to
    // the ID3v1 block and its encoding.
    one("MP3", "ID3v1 Shift_JIS, ID3v2 with ReplayGain only",
        [&](const QString& p) {
            return mp3Id3v1(p, cp932("らいおんハート"), cp932("スマップ"), 4, true);
        },
        "a.mp3", {"04. らいおんハート / スマップ  0:01"});
    one("MP3", "ID3v1 Windows-1252",
        [&](const QString& p) {
            return mp3Id3v1(p, cp1252("Don’t Stop Me Now"), cp1252("Queen – Live"), 12, false);
        },
        "a.mp3", {"12. Don’t Stop Me Now / Queen – Live  0:01"});
    // The bytes of these umlauts, DC, C4 and D6, would also pass as half-width katakana in
    // Shift_JIS, so being valid there is not enough to choose it.
    one("MP3", "ID3v1 Latin-1 umlauts",
        [&](const QString& p) { return mp3Id3v1(p, cp1252("ÜBER ÄÖ"), "Kraftwerk", 1, false); },
        "a.mp3", {"01. ÜBER ÄÖ / Kraftwerk  0:01"});
    one("MP3", "ID3v2 Latin-1 frame, Shift_JIS",
        [&](const QString& p) { return mp3Latin1Frames(p, cp932("アイ"), cp932("夜空楽団")); },
        "a.mp3", {"01. アイ / 夜空楽団  0:01"});
    one("MP3", "ID3v2 Latin-1 frame, Windows-1252",
        [&](const QString& p) {
            return mp3Latin1Frames(p, cp1252("Wait… and see"), cp1252("Sigur Rós"));
        },
        "a.mp3", {"01. Wait… and see / Sigur Rós  0:01"});
    one("MP3", "APEv2 and ID3v1",
        [&](const QString& p) {
            return mp3Ape(p,
                          {{"TITLE", {"APE 曲名"}}, {"ARTIST", {"Band"}}, {"TRACKNUMBER", {"2"}}});
        },
        "a.mp3", {"02. APE 曲名 / Band  0:01"});
    // The 61.6 seconds are expected as 1:02, so lengths are rounded to the nearest second and not
    // cut off.
    one("FLAC", "Vorbis comment", [&](const QString& p) { return flac(p, 61.6, basic); }, "a.flac",
        {"03. 夜空のムコウ / SMAP  1:02"});
    one("FLAC", "two ARTIST fields",
        [&](const QString& p) {
            return flac(p, 30, {{"TITLE", {"Duet"}}, {"ARTIST", {"piman", "jzig"}}});
        },
        "a.flac", {"01. Duet / piman; jzig  0:30"});
    // With a length of 0 the expected line ends after the title: an unknown length is left out,
    // not shown as 0:00.
    one("FLAC", "no sample count (streamed)",
        [&](const QString& p) {
            return flac(p, 0, {{"TITLE", {"Live"}}});
        },
        "a.flac", {"01. Live"});
    // The counterpart to the rounding up above: 205.4 seconds give 3:25.
    one("WAV", "ID3v2 chunk", [&](const QString& p) { return wav(p, 205.4, basic); }, "a.wav",
        {"03. 夜空のムコウ / SMAP  3:25"});
    one("WAV", "RIFF INFO Shift_JIS",
        [&](const QString& p) { return wavWithInfo(p, 65, cp932("遠い街"), cp932("夜空楽団")); },
        "a.wav", {"01. 遠い街 / 夜空楽団  1:05"});
    one("WAV", "RIFF INFO Windows-1252",
        [&](const QString& p) {
            return wavWithInfo(p, 65, cp1252("Wond’ring Aloud"), "Jethro Tull");
        },
        "a.wav", {"01. Wond’ring Aloud / Jethro Tull  1:05"});
    one("AAC", "ADTS with ID3v2",
        [&](const QString& p) {
            return adts(p, 95, {{"TITLE", {"曲名"}}, {"TRACKNUMBER", {"2"}}});
        },
        "a.aac", {"02. 曲名  1:35"});
    // With no tag at all, the title is the file's name without its ending.
    one("AAC", "ADTS bare", [&](const QString& p) { return adts(p, 30, {}); }, "bare.aac",
        {"01. bare  0:30"});

    // A folder whose last file has no number.
    {
        // By file name the numbers run 5, 10, 7, so the expected order shows sorting by track
        // number, and as numbers, since as text 10 would come before 5. The file without a tag
        // goes last and takes the next number, 11.
        const QString dir = dirFor("numbers");
        wav(dir + "/a.wav", 1, {{"TITLE", {"five"}}, {"TRACKNUMBER", {"5"}}});
        wav(dir + "/b.wav", 1, {{"TITLE", {"ten"}}, {"TRACKNUMBER", {"10"}}});
        wav(dir + "/c.wav", 1, {{"TITLE", {"seven"}}, {"TRACKNUMBER", {"7"}}});
        wav(dir + "/zz_notag.wav", 1);
        add("folder", "numbered and not", {dir},
            {"05. five  0:01", "07. seven  0:01", "10. ten  0:01", "11. zz_notag  0:01"});
    }
}

// The lines with every track's artist, so that the artist is checked too.
QStringList linesOf(TrackList list)
{
    // The list is a copy, so the caller's keeps its album artist.
    list.albumArtist.clear();
    return trackLines(list, TrackLineFormat::NumberTitleLength);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool verbose = app.arguments().contains("-v");
    QTemporaryDir root;
    // Set before the builders run, since dirFor uses it at once. The folder and all files in it
    // are deleted when main returns.
    g_root = &root;
    buildCueSheets();
    buildTags();

    struct Count
    {
        int read = 0, refused = 0, wrong = 0;
    };
    // The map keeps the kinds sorted by name, so the rows of the table come in that order whatever
    // order the cases were added in.
    QMap<QString, Count> counts;
    Count total;
    for (const Case& c : g_cases) {
        const TrackList list = readMusicSources(c.sources);
        const QStringList lines = linesOf(list);
        // The first case of a kind creates its entry here with all counts at zero.
        Count& k = counts[c.kind];
        const char* verdict;
        // Tested before the comparison, because an empty list would differ from the expected lines
        // too and be counted as wrong.
        if (list.tracks.isEmpty()) {
            ++k.refused, ++total.refused;
            verdict = "refused";
        } else if (lines != c.expected) {
            // The whole list is compared, so one differing line, or one too many, makes the source
            // wrong; there is no partial credit.
            ++k.wrong, ++total.wrong;
            verdict = "wrong";
        } else {
            ++k.read, ++total.read;
            verdict = "read";
        }
        std::printf("%-8s %-24s %s\n", verdict, qPrintable(c.kind), qPrintable(c.name));
        // Even with -v, a source that came out right prints only its verdict line.
        if (verbose && std::strcmp(verdict, "read") != 0) {
            for (const QString& l : lines)
                std::printf("           got: %s\n", qPrintable(l));
            for (const QString& l : c.expected)
                std::printf("          want: %s\n", qPrintable(l));
            for (const QString& n : list.notes)
                std::printf("          note: %s\n", qPrintable(n));
        }
    }
    std::printf("\n%-26s %6s %8s %6s\n", "kind", "read", "refused", "wrong");
    for (auto it = counts.begin(); it != counts.end(); ++it)
        std::printf("%-26s %6d %8d %6d\n", qPrintable(it.key()), it->read, it->refused, it->wrong);
    std::printf("%-26s %6d %8d %6d\n", "all", total.read, total.refused, total.wrong);
    // The exit status is the same whatever the counts are; the result is in the table.
    return 0;
}
