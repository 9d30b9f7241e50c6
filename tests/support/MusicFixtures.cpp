/*
 * Writes small audio files by putting raw stream bytes on disk and then letting TagLib open the
 * file and add tags. Most writers follow that path through writeAll and tag. The ID3v1 and Latin-1
 * variants go round tag, because they need exact bytes in a field rather than properly encoded
 * text, and writeAdts renders its tag in memory. A false result means that a write, an open or a
 * save failed.
 */
#include "support/MusicFixtures.h"

#include "support/AudioBytes.h"
#include "support/TestSupport.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>

namespace tavori::test {

namespace {

bool tag(const QString& path, const Tags& tags)
{
    // Without tags the file is not opened at all, so it keeps exactly the bytes that were written.
    if (tags.isEmpty())
        return true;
    // The encoded name needs a variable of its own, since constData() points into it.
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef file(name.constData());
    if (file.isNull())
        return false;
    // Starting from the properties already in the file keeps those that tags does not name.
    TagLib::PropertyMap map = file.file()->properties();
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        TagLib::StringList values;
        // "A\nB" becomes the two values A and B of one property.
        for (const QString& v : it.value().split(QLatin1Char('\n')))
            values.append(TagLib::String(v.toUtf8().constData(), TagLib::String::UTF8));
        map.replace(TagLib::String(it.key().toUtf8().constData(), TagLib::String::UTF8), values);
    }
    file.file()->setProperties(map);
    return file.save();
}

} // namespace

bool writeWav(const QString& path, double seconds, const Tags& tags)
{
    // The stream must be on disk before tag can open it; if writing fails, tag is not called.
    return writeAll(path, wavBytes(seconds)) && tag(path, tags);
}

bool writeFlac(const QString& path, double seconds, const Tags& tags)
{
    return writeAll(path, flacBytes(seconds)) && tag(path, tags);
}

bool writeMp3(const QString& path, const Tags& tags)
{
    // 40 frames of 1152 samples at 44.1 kHz last about 1.04 seconds and take 40 * 417 = 16680
    // bytes.
    return writeAll(path, silentMp3Frames(40)) && tag(path, tags);
}

bool writeMp3WithId3v1(const QString& path, const QByteArray& title, const QByteArray& artist)
{
    return writeAll(path, silentMp3Frames(40) + id3v1Block(title, artist, QByteArray(), 3));
}

bool writeMp3WithLatin1Frame(const QString& path, const QByteArray& title)
{
    if (!writeAll(path, silentMp3Frames(40)))
        return false;
    const QByteArray name = QFile::encodeName(path);
    TagLib::MPEG::File file(name.constData());
    // The tag takes ownership in addFrame and deletes the frame with itself, so it must not be
    // deleted here.
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame("TIT2", TagLib::String::Latin1);
    // Each byte as the Latin-1 character of that code, so the frame holds them as they are.
    frame->setText(TagLib::String(TagLib::ByteVector(title.constData(), uint(title.size())),
                                  TagLib::String::Latin1));
    file.ID3v2Tag(true)->addFrame(frame);
    // StripOthers leaves ID3v2 as the only tag, so no second title can stand beside this one.
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers);
}

bool addId3v2Tag(const QString& path, const Tags& tags)
{
    const QByteArray name = QFile::encodeName(path);
    {
        // The inner block destroys this File before the path is opened again below, so the second
        // one reads the saved tag from disk.
        TagLib::MPEG::File file(name.constData());
        if (!file.isValid())
            return false;
        TagLib::ID3v2::Tag* v2 = file.ID3v2Tag(true);
        auto* gain = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::Latin1);
        gain->setDescription("REPLAYGAIN_TRACK_GAIN");
        gain->setText("-6.20 dB");
        v2->addFrame(gain);
        // StripNone keeps the ID3v1 block, and DoNotDuplicate stops TagLib from copying values
        // between the two tags.
        if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4,
                       TagLib::File::DoNotDuplicate))
            return false;
    }
    if (tags.isEmpty())
        return true;
    TagLib::MPEG::File file(name.constData());
    // The map read back includes the ReplayGain entry. setProperties removes frames whose property
    // is not in the map, so starting from an empty one would lose it.
    TagLib::PropertyMap map = file.ID3v2Tag(true)->properties();
    for (auto it = tags.begin(); it != tags.end(); ++it)
        map.replace(TagLib::String(it.key().toUtf8().constData(), TagLib::String::UTF8),
                    TagLib::StringList(
                        TagLib::String(it.value().toUtf8().constData(), TagLib::String::UTF8)));
    file.ID3v2Tag()->setProperties(map);
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4,
                     TagLib::File::DoNotDuplicate);
}

bool writeAdts(const QString& path, double seconds, const Tags& tags)
{
    QByteArray stream = adtsFrames(seconds);
    if (!tags.isEmpty()) {
        // The tag as the library writes it in front of MPEG audio.
        TagLib::ID3v2::Tag v2;
        TagLib::PropertyMap map;
        for (auto it = tags.begin(); it != tags.end(); ++it)
            map.replace(TagLib::String(it.key().toUtf8().constData(), TagLib::String::UTF8),
                        TagLib::StringList(
                            TagLib::String(it.value().toUtf8().constData(), TagLib::String::UTF8)));
        v2.setProperties(map);
        // render() returns the complete tag with its header, so it can stand directly before the
        // first ADTS frame.
        const TagLib::ByteVector rendered = v2.render();
        stream.prepend(QByteArray(rendered.data(), int(rendered.size())));
    }
    return writeAll(path, stream);
}

} // namespace tavori::test
