#include "support/AudioBytes.h"

#include <QtEndian>

namespace tavori::test {

void put32(QByteArray& bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void put16(QByteArray& bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

QByteArray wavBytes(double seconds, const QByteArray& extraChunk)
{
    const quint32 rate = 100;
    const quint32 samples = quint32(seconds * rate + 0.5);
    QByteArray b("RIFF");
    put32(b, 36 + samples + (samples % 2) + extraChunk.size());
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
    b.append(extraChunk);
    return b;
}

QByteArray flacBytes(double seconds)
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
    return b;
}

QByteArray silentMp3Frames(int count)
{
    // 128 kbit/s, 44.1 kHz, no padding: 417 bytes a frame.
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x00);
    return frame.repeated(count);
}

QByteArray adtsFrames(double seconds)
{
    // Stereo, no CRC; each frame 1024 samples.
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
    return frame.repeated(frames);
}

QByteArray id3v1Block(const QByteArray& title, const QByteArray& artist, const QByteArray& album,
                      int track)
{
    const auto field = [](const QByteArray& text, int size) {
        QByteArray f = text.left(size);
        f.append(QByteArray(size - f.size(), '\0'));
        return f;
    };
    QByteArray block("TAG");
    block += field(title, 30) + field(artist, 30) + field(album, 30) + field("1998", 4) +
             field(QByteArray(), 28);
    block.append('\0');
    block.append(char(track));
    block.append(char(255));
    return block;
}

} // namespace tavori::test
