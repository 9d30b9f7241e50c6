// The code page codec on any bytes: decoding never fails, what was decoded
// encodes back to bytes that decode to the same text (a UTF-8 file's 〜 ‖ − ¢ £
// ¬ — in their code page 932 forms), and an encoding error
// names the first character that cannot be held, where it stands.
#include "FuzzSupport.h"

#include "document/AnsiCodec.h"

using namespace tavori;

namespace {
void checkRoundTrip(const QString& text)
{
    QByteArray bytes;
    try {
        bytes = AnsiCodec::encode(text);
    } catch (const EncodeError& e) {
        FUZZ_CHECK(e.position >= 0 && e.position < text.size(), QString::number(e.position));
        FUZZ_CHECK(!e.character.isEmpty() &&
                       text.mid(e.position, e.character.size()) == e.character,
                   QStringLiteral("the error names %1 at %2")
                       .arg(AnsiCodec::describe(e.character))
                       .arg(e.position));
        bool heldAlone = true;
        try {
            AnsiCodec::encode(e.character);
        } catch (const EncodeError&) {
            heldAlone = false;
        }
        FUZZ_CHECK(!heldAlone,
                   QStringLiteral("%1 encodes alone").arg(AnsiCodec::describe(e.character)));
        try {
            AnsiCodec::encode(text.left(e.position));
        } catch (const EncodeError& before) {
            fuzz::finding("the error is not the first",
                          QStringLiteral("%1 at %2 before %3")
                              .arg(AnsiCodec::describe(before.character))
                              .arg(before.position)
                              .arg(e.position));
        }
        return;
    }
    FUZZ_CHECK(
        AnsiCodec::decode(bytes) == AnsiCodec::savedForm(text),
        QStringLiteral("decode(encode(t)) differs for %1").arg(QString::fromLatin1(bytes.toHex())));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkRoundTrip(AnsiCodec::decode(bytes));
    checkRoundTrip(AnsiCodec::decodeFile(bytes));
    return 0;
}
