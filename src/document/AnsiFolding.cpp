/*
 * Replaces each character the code page cannot hold by one it can. unencodable() finds such
 * characters by encoding and catching the error; nearestForm() copies the text between them and
 * passes each one to nearestCharacter(), which tries Unicode decomposition first, then a fixed
 * table, then "?".
 */
#include "document/AnsiFolding.h"

#include "document/AnsiCodec.h"

namespace tavori::AnsiFolding {

namespace {

bool encodable(const QString& text)
{
    try {
        AnsiCodec::encode(text);
        return true;
    } catch (const EncodeError&) {
        return false;
    }
}

QString letterFor(char32_t c)
{
    // Letters and dashes that Unicode does not decompose into a plain letter. An empty result
    // makes nearestCharacter() fall back to "?".
    switch (c) {
    case U'ß':
        return QStringLiteral("ss");
    case U'æ':
        return QStringLiteral("ae");
    case U'Æ':
        return QStringLiteral("AE");
    case U'œ':
        return QStringLiteral("oe");
    case U'Œ':
        return QStringLiteral("OE");
    case U'ø':
        return QStringLiteral("o");
    case U'Ø':
        return QStringLiteral("O");
    case U'đ':
    case U'ð':
        return QStringLiteral("d");
    case U'Đ':
    case U'Ð':
        return QStringLiteral("D");
    case U'ł':
        return QStringLiteral("l");
    case U'Ł':
        return QStringLiteral("L");
    case U'þ':
        return QStringLiteral("th");
    case U'Þ':
        return QStringLiteral("Th");
    case U'ı':
        return QStringLiteral("i");
    case 0x2013: // en dash
        return QStringLiteral("-");
    case 0x2014: // em dash: the code page's dash is the horizontal bar
        return QStringLiteral("\u2015");
    default:
        return {};
    }
}

QString nearestCharacter(const QString& ch)
{
    const char32_t c = ch.toUcs4().value(0);
    if (QChar::category(c) == QChar::Mark_NonSpacing ||
        QChar::category(c) == QChar::Mark_Enclosing ||
        QChar::category(c) == QChar::Mark_SpacingCombining)
        return {};
    // The composed form goes first so that kana keep their marks: "㌀" becomes "アパート", where the
    // next step alone would strip it to "アハート".
    const QString compatible = ch.normalized(QString::NormalizationForm_KC);
    if (compatible != ch && encodable(compatible))
        return compatible;
    QString base;
    // "é" has no compatible form of its own; split into "e" and an accent, it keeps the "e".
    for (const QChar part : ch.normalized(QString::NormalizationForm_KD)) {
        if (!part.isMark())
            base += part;
    }
    if (!base.isEmpty() && base != ch && encodable(base))
        return base;
    const QString letter = letterFor(c);
    return letter.isEmpty() ? QStringLiteral("?") : letter;
}

} // namespace

QList<Span> unencodable(const QString& text)
{
    QList<Span> spans;
    qsizetype from = 0;
    while (from < text.size()) {
        try {
            AnsiCodec::encode(text.mid(from));
            break;
        } catch (const EncodeError& e) {
            // At least 1, so that the loop moves on even if the error names no character.
            const qsizetype length = qMax<qsizetype>(1, e.character.size());
            // The error counts from the start of the encoded rest, so from is added before it
            // advances. In "aéb™" the spans are {1, 1} and {3, 1}.
            spans.append({from + e.position, length});
            from += e.position + length;
        }
    }
    return spans;
}

QString nearestForm(const QString& text)
{
    const QList<Span> spans = unencodable(text);
    if (spans.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    // Relies on the spans being in ascending order without overlap: "aéb™" is put together as "a",
    // "e", "b", "TM".
    for (const Span& s : spans) {
        out += QStringView(text).mid(from, s.position - from);
        out += nearestCharacter(text.mid(s.position, s.length));
        from = s.position + s.length;
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace tavori::AnsiFolding
