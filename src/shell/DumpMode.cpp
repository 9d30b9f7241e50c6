#include "document/CommandLineArgument.h"
#include "document/LabelFields.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "document/Numbers.h"
#include "document/WholeFile.h"
#include "platform/MessageBoxes.h"
#include "shell/BatchModes.h"

#include <cstdio>

namespace tavori {

namespace {

QString jsonString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            // Control characters, and surrogates that stand alone, have no
            // plain form in JSON text.
            if (c.unicode() < 0x20 || c.isSurrogate())
                out += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// The fields in file order, one to a line; a JSON object keeps no order of its own.
QByteArray dumpJson(const LabelDocument& doc)
{
    QString out = QStringLiteral("{\n");
    const auto& fields = labelFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const LabelField& f = fields[i];
        QString value;
        switch (f.kind) {
        case FieldKind::Text:
            value = jsonString(doc.*f.text);
            break;
        case FieldKind::Int16:
            value = QString::number(doc.*f.int16);
            break;
        case FieldKind::Int32:
            value = QString::number(doc.*f.int32);
            break;
        case FieldKind::Float32:
            value = formatFloat32(doc.*f.float32);
            break;
        }
        out += QStringLiteral("  \"%1\": %2%3\n")
                   .arg(QLatin1String(f.name), value,
                        i + 1 < fields.size() ? QStringLiteral(",") : QString());
    }
    out += QStringLiteral("}\n");
    // A surrogate that stands alone is already escaped, so nothing is lost here.
    return out.toUtf8();
}

} // namespace

int runDump(const BatchOptions& options)
{
    const QString& argument = options.argument;
    LabelDocument doc;
    RunState state;
    state.strCrLf = QStringLiteral("\r\n");
    NewDocument(doc, state);
    takeArgument(argument, state);

    StderrMessageBoxes messages;
    int status = ExitDone;
    // With --music and no FILE, the new label.
    if (!argument.isEmpty() || options.music.isEmpty()) {
        try {
            if (LoadLabelFile(doc, state, messages) == LoadOutcome::UnknownVersion)
                status = ExitUnknownVersion;
        } catch (const LabelFileError& e) {
            std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
            status = ExitFailed;
        }
    }
    if (status == ExitDone)
        status = putBatchMusic(options, doc);
    // The state the reader left, also after a failure.
    const QString error = WholeFile::writeStandardOutput(dumpJson(doc));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return ExitFailed;
    }
    return status;
}

} // namespace tavori
