#include "support/MusicFixtures.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QtEndian>

#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>

namespace tavori::test {

namespace {

void put32(QByteArray& b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

void put16(QByteArray& b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

bool tag(const QString& path, const Tags& tags)
{
    if (tags.isEmpty())
        return true;
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef file(name.constData());
    if (file.isNull())
        return false;
    TagLib::PropertyMap map = file.file()->properties();
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        TagLib::StringList values;
        for (const QString& v : it.value().split(QLatin1Char('\n')))
            values.append(TagLib::String(v.toUtf8().constData(), TagLib::String::UTF8));
        map.replace(TagLib::String(it.key().toUtf8().constData(), TagLib::String::UTF8), values);
    }
    file.file()->setProperties(map);
    return file.save();
}

QByteArray silentMp3Frames(int count)
{
    // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, no padding: 417 bytes a frame.
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x00);
    return frame.repeated(count);
}

} // namespace

bool writeWav(const QString& path, double seconds, const Tags& tags)
{
    const quint32 rate = 100;
    const quint32 samples = quint32(seconds * rate + 0.5);
    QByteArray b("RIFF");
    put32(b, 36 + samples);
    b.append("WAVEfmt ");
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, rate);
    put32(b, rate); // bytes a second
    put16(b, 1);    // block
    put16(b, 8);    // bits
    b.append("data");
    put32(b, samples);
    b.append(QByteArray(int(samples), char(0x80)));
    if (samples % 2)
        b.append('\0');
    return writeAll(path, b) && tag(path, tags);
}

bool writeFlac(const QString& path, double seconds, const Tags& tags)
{
    const quint64 rate = 44100;
    const quint64 total = quint64(seconds * rate + 0.5);
    QByteArray b("fLaC");
    b.append(char(0x80)); // last block, stream information
    b.append(char(0));
    b.append(char(0));
    b.append(char(34));
    b.append(char(0x10)); // block sizes 4096
    b.append(char(0x00));
    b.append(char(0x10));
    b.append(char(0x00));
    b.append(QByteArray(6, '\0')); // frame sizes unknown
    // 20 bits rate, 3 bits channels - 1, 5 bits bits - 1, 36 bits samples.
    const quint64 packed = (rate << 44) | (quint64(1) << 41) | (quint64(15) << 36) | total;
    for (int shift = 56; shift >= 0; shift -= 8)
        b.append(char((packed >> shift) & 0xFF));
    b.append(QByteArray(16, '\0')); // MD5
    b.append(QByteArray(64, '\0')); // a little after the header, as a frame would be
    return writeAll(path, b) && tag(path, tags);
}

bool writeMp3(const QString& path, const Tags& tags)
{
    return writeAll(path, silentMp3Frames(40)) && tag(path, tags);
}

bool writeMp3WithId3v1(const QString& path, const QByteArray& title, const QByteArray& artist)
{
    const auto field = [](const QByteArray& text, int size) {
        QByteArray f = text.left(size);
        f.append(QByteArray(size - f.size(), '\0'));
        return f;
    };
    QByteArray block("TAG");
    block += field(title, 30) + field(artist, 30) + field(QByteArray(), 30) + field("1998", 4) +
             field(QByteArray(), 28);
    block.append('\0');
    block.append(char(3)); // track 3
    block.append(char(255));
    return writeAll(path, silentMp3Frames(40) + block);
}

bool writeMp3WithLatin1Frame(const QString& path, const QByteArray& title)
{
    if (!writeAll(path, silentMp3Frames(40)))
        return false;
    const QByteArray name = QFile::encodeName(path);
    TagLib::MPEG::File file(name.constData());
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame("TIT2", TagLib::String::Latin1);
    // Each byte as the Latin-1 character of that code, so the frame holds them as they are.
    frame->setText(TagLib::String(TagLib::ByteVector(title.constData(), uint(title.size())),
                                  TagLib::String::Latin1));
    file.ID3v2Tag(true)->addFrame(frame);
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers);
}

bool addId3v2Tag(const QString& path, const Tags& tags)
{
    const QByteArray name = QFile::encodeName(path);
    {
        TagLib::MPEG::File file(name.constData());
        if (!file.isValid())
            return false;
        TagLib::ID3v2::Tag* v2 = file.ID3v2Tag(true);
        auto* gain = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::Latin1);
        gain->setDescription("REPLAYGAIN_TRACK_GAIN");
        gain->setText("-6.20 dB");
        v2->addFrame(gain);
        if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4,
                       TagLib::File::DoNotDuplicate))
            return false;
    }
    if (tags.isEmpty())
        return true;
    TagLib::MPEG::File file(name.constData());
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
    // MPEG-4 AAC LC, 44.1 kHz, stereo, no CRC; each frame 1024 samples.
    const int frames = int(seconds * 44100 / 1024 + 0.5);
    const int length = 7 + 6;
    QByteArray frame(length, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xF1);
    frame[2] = char((1 << 6) | (4 << 2)); // profile LC, rate index 4 (44.1 kHz)
    frame[3] = char((2 << 6) | ((length >> 11) & 0x03));
    frame[4] = char((length >> 3) & 0xFF);
    frame[5] = char(((length & 0x07) << 5) | 0x1F);
    frame[6] = char(0xFC); // buffer fullness, one raw data block
    QByteArray stream = frame.repeated(frames);
    if (!tags.isEmpty()) {
        // The tag as the library writes it in front of MPEG audio.
        TagLib::ID3v2::Tag v2;
        TagLib::PropertyMap map;
        for (auto it = tags.begin(); it != tags.end(); ++it)
            map.replace(TagLib::String(it.key().toUtf8().constData(), TagLib::String::UTF8),
                        TagLib::StringList(
                            TagLib::String(it.value().toUtf8().constData(), TagLib::String::UTF8)));
        v2.setProperties(map);
        const TagLib::ByteVector rendered = v2.render();
        stream.prepend(QByteArray(rendered.data(), int(rendered.size())));
    }
    return writeAll(path, stream);
}

} // namespace tavori::test
