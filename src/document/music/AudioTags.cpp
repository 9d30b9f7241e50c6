#include "document/music/AudioTags.h"

#include "document/music/MusicText.h"

#include <QFile>
#include <QFileInfo>

#include <taglib/fileref.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tpropertymap.h>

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

// The tag formats that store Latin-1 each take a handler of their own; all
// of them read the bytes the same way.
template <class Handler> class LegacyText : public Handler
{
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override
    {
        return toTagLib(MusicText::decodeLatin1Field(QByteArrayView(data.data(), data.size())));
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

QString first(const TagLib::PropertyMap& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->second.isEmpty())
        return {};
    return fromTagLib(it->second.front()).trimmed();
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

std::optional<AudioTags> readAudioTags(const QString& path)
{
    static const bool installed = (installHandlers(), true);
    Q_UNUSED(installed);

    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Average);
    // The library opens any file by its extension; only one in which it
    // finds the sound's rate is audio.
    if (file.isNull() || !file.file()->isValid() || !file.audioProperties() ||
        file.audioProperties()->sampleRate() <= 0)
        return std::nullopt;

    AudioTags tags;
    const TagLib::PropertyMap map = file.file()->properties();
    tags.title = first(map, "TITLE");
    tags.artist = first(map, "ARTIST");
    tags.album = first(map, "ALBUM");
    tags.albumArtist = first(map, "ALBUMARTIST");
    tags.date = first(map, "DATE");
    tags.number = leadingNumber(first(map, "TRACKNUMBER"));
    tags.disc = leadingNumber(first(map, "DISCNUMBER"));
    tags.lengthMs = file.audioProperties()->lengthInMilliseconds();
    return tags;
}

} // namespace tavori
