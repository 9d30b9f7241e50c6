/*
 * Works out how long a raw AAC file plays by stepping from one ADTS frame header to the next and
 * adding up their samples, without decoding any sound. The walk ends at the first thing that is no
 * matching header, the end of the file included.
 */
#include "document/music/AdtsStream.h"

#include <QFile>
#include <QFileInfo>

namespace tavori {

namespace {

constexpr int kRates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                          22050, 16000, 12000, 11025, 8000,  7350};

// The frames counted before the sound is taken to be AAC.
constexpr int kFramesToTrust = 2;

struct Header
{
    int rate = 0;
    int length = 0;  // bytes, header included
    int samples = 0; // 1024 for each raw data block
};

std::optional<Header> header(const QByteArray& h)
{
    if (h.size() < 7)
        return std::nullopt;
    const auto b = [&](int i) { return uint(uchar(h[i])); };
    // Sync word 0xFFF, layer 0.
    if (b(0) != 0xFF || (b(1) & 0xF6) != 0xF0)
        return std::nullopt;
    const uint rateIndex = (b(2) >> 2) & 0x0F;
    if (rateIndex >= std::size(kRates))
        return std::nullopt;
    Header out;
    out.rate = kRates[rateIndex];
    // Thirteen bits over three bytes: 0, 0x2E and 0x60 give 368 + 3 = 371.
    out.length = int(((b(3) & 0x03) << 11) | (b(4) << 3) | (b(5) >> 5));
    out.samples = 1024 * int((b(6) & 0x03) + 1);
    // A length of 0 would keep the walk in adtsLengthMs() on the same frame forever.
    if (out.length < 7)
        return std::nullopt;
    return out;
}

} // namespace

bool isAdtsName(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("aac"), Qt::CaseInsensitive) == 0;
}

std::optional<qint64> adtsLengthMs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    qint64 at = 0;
    const QByteArray start = f.read(10);
    if (start.size() == 10 && start.startsWith("ID3")) {
        // The tag's size is four 7-bit bytes; a footer adds ten more.
        qint64 size = 0;
        // Bytes 0, 0, 2, 1 give 257, so the frames start at 267 without a footer.
        for (int i = 6; i < 10; ++i)
            size = (size << 7) | (uchar(start[i]) & 0x7F);
        at = 10 + size + ((uchar(start[5]) & 0x10) ? 10 : 0);
    }
    qint64 samples = 0;
    int frames = 0;
    int rate = 0;
    while (f.seek(at)) {
        const std::optional<Header> h = header(f.read(7));
        // Past the end, the read gives fewer than 7 bytes, which header() refuses.
        if (!h || (rate && h->rate != rate))
            break;
        rate = h->rate;
        samples += h->samples;
        ++frames;
        at += h->length;
    }
    if (frames < kFramesToTrust || rate <= 0)
        return std::nullopt;
    return samples * 1000 / rate;
}

} // namespace tavori
