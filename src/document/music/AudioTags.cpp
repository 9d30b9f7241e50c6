#include "document/music/AudioTags.h"

#include "document/music/AdtsStream.h"
#include "document/music/MusicText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tpropertymap.h>
#include <taglib/trueaudiofile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

namespace tavori {

namespace {

const char* const kExtensions[] = {"mp3", "flac", "ogg",  "oga",  "opus", "m4a", "mp4", "aac",
                                   "wav", "aif",  "aiff", "aifc", "wv",   "ape", "mpc", "wma"};

TagLib::String toTagLib(const QString& text)
{
    return TagLib::String(text.toUtf8().constData(), TagLib::String::UTF8);
}

QString fromTagLib(const TagLib::String& text)
{
    return QString::fromUtf8(text.toCString(true)).normalized(QString::NormalizationForm_C);
}

// The encoding the user chose for 8-bit tag text; empty for the automatic
// choice. The library's string handlers are shared by the whole program, so
// the reader sets this around each file it reads.
QByteArray g_encoding;

// The tag formats that store Latin-1 each take a handler of their own; all
// of them read the bytes the same way.
template <class Handler> class LegacyText : public Handler
{
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override
    {
        return toTagLib(
            MusicText::decodeLatin1Field(QByteArrayView(data.data(), data.size()), g_encoding));
    }
};

// The library reports every file it cannot read on standard error; the reader
// says it in the dialog instead.
class Quiet : public TagLib::DebugListener
{
public:
    void printMessage(const TagLib::String&) override {}
};

void installHandlers()
{
    static LegacyText<TagLib::ID3v1::StringHandler> id3v1;
    static LegacyText<TagLib::ID3v2::Latin1StringHandler> id3v2;
    static LegacyText<TagLib::RIFF::Info::StringHandler> riff;
    static Quiet quiet;
    TagLib::ID3v1::Tag::setStringHandler(&id3v1);
    TagLib::ID3v2::Tag::setLatin1StringHandler(&id3v2);
    TagLib::RIFF::Info::Tag::setStringHandler(&riff);
    TagLib::setDebugListener(&quiet);
}

// Several values of a field are joined as taggers show them: "piman; jzig".
QString joined(const TagLib::PropertyMap& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end())
        return {};
    QStringList values;
    for (const TagLib::String& v : it->second) {
        const QString text = fromTagLib(v).trimmed();
        if (!text.isEmpty() && !values.contains(text))
            values.append(text);
    }
    return values.join(QStringLiteral("; "));
}

// The tags of a file, the one the library would show first before the
// others: a file may hold an ID3v2 tag with nothing but a picture or a gain
// and the titles in its old ID3v1 tag.
QList<TagLib::PropertyMap> tagsOf(TagLib::File* file)
{
    QList<TagLib::PropertyMap> maps;
    // properties() is not virtual in this version of the library: each tag
    // is asked under its own type.
    const auto add = [&](bool has, const auto* tag) {
        if (has && tag)
            maps.append(tag->properties());
    };
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        add(mpeg->hasID3v2Tag(), mpeg->ID3v2Tag());
        add(mpeg->hasAPETag(), mpeg->APETag());
        add(mpeg->hasID3v1Tag(), mpeg->ID3v1Tag());
    } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        add(flac->hasXiphComment(), flac->xiphComment());
        add(flac->hasID3v2Tag(), flac->ID3v2Tag());
        add(flac->hasID3v1Tag(), flac->ID3v1Tag());
    } else if (auto* wavpack = dynamic_cast<TagLib::WavPack::File*>(file)) {
        add(wavpack->hasAPETag(), wavpack->APETag());
        add(wavpack->hasID3v1Tag(), wavpack->ID3v1Tag());
    } else if (auto* ape = dynamic_cast<TagLib::APE::File*>(file)) {
        add(ape->hasAPETag(), ape->APETag());
        add(ape->hasID3v1Tag(), ape->ID3v1Tag());
    } else if (auto* mpc = dynamic_cast<TagLib::MPC::File*>(file)) {
        add(mpc->hasAPETag(), mpc->APETag());
        add(mpc->hasID3v1Tag(), mpc->ID3v1Tag());
    } else if (auto* tta = dynamic_cast<TagLib::TrueAudio::File*>(file)) {
        add(tta->hasID3v2Tag(), tta->ID3v2Tag());
        add(tta->hasID3v1Tag(), tta->ID3v1Tag());
    } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
        add(wav->hasID3v2Tag(), wav->ID3v2Tag());
        add(wav->hasInfoTag(), wav->InfoTag());
    }
    if (maps.isEmpty())
        maps.append(file->properties());
    return maps;
}

// Each field from the first tag that has it.
QString field(const QList<TagLib::PropertyMap>& maps, const char* key)
{
    for (const TagLib::PropertyMap& map : maps) {
        const QString text = joined(map, key);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// "3/12" or "3" gives 3.
int leadingNumber(const QString& text)
{
    bool ok = false;
    const int n = text.section(QLatin1Char('/'), 0, 0).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

bool isAudioFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* e : kExtensions) {
        if (suffix == QLatin1String(e))
            return true;
    }
    return false;
}

QStringList audioFilePatterns()
{
    QStringList patterns;
    for (const char* e : kExtensions)
        patterns.append(QStringLiteral("*.") + QLatin1String(e));
    return patterns;
}

std::optional<AudioTags> readAudioTags(const QString& path, const QByteArray& encoding)
{
    static const bool installed = (installHandlers(), true);
    Q_UNUSED(installed);

    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    struct Encoding
    {
        explicit Encoding(const QByteArray& e) { g_encoding = e; }
        ~Encoding() { g_encoding.clear(); }
    } chosen(encoding);

    QList<TagLib::PropertyMap> maps;
    qint64 lengthMs = -1;
    if (isAdtsName(path)) {
        // The library does not read raw AAC; its frames are counted here and
        // its tags, when it has any, are ID3 tags as in an MP3 file.
        const std::optional<qint64> length = adtsLengthMs(path);
        if (!length)
            return std::nullopt;
        lengthMs = *length;
        TagLib::MPEG::File file(name.constData(), false);
        if (file.isOpen()) {
            if (file.hasID3v2Tag())
                maps.append(file.ID3v2Tag()->properties());
            if (file.hasID3v1Tag())
                maps.append(file.ID3v1Tag()->properties());
        }
    } else {
        TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Average);
        // The library opens any file by its extension; only one in which it
        // finds the sound's rate is audio.
        if (file.isNull() || !file.file()->isValid() || !file.audioProperties() ||
            file.audioProperties()->sampleRate() <= 0)
            return std::nullopt;
        maps = tagsOf(file.file());
        lengthMs = file.audioProperties()->lengthInMilliseconds();
    }

    AudioTags tags;
    tags.title = field(maps, "TITLE");
    tags.artist = field(maps, "ARTIST");
    tags.album = field(maps, "ALBUM");
    tags.albumArtist = field(maps, "ALBUMARTIST");
    tags.date = field(maps, "DATE");
    tags.number = leadingNumber(field(maps, "TRACKNUMBER"));
    tags.disc = leadingNumber(field(maps, "DISCNUMBER"));
    // Some files give no length in their headers (a fragmented MP4, FLAC in
    // Ogg), and the library says 0 then.
    tags.lengthMs = lengthMs > 0 ? lengthMs : -1;
    return tags;
}

} // namespace tavori
