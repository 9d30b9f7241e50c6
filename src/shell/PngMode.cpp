/*
 * Saves the window's client area, as a batch session shows the label, as a PNG image. A card
 * request goes to its own run, and an output that clashes with the input is refused before the
 * session opens.
 */
#include "shell/BatchModes.h"
#include "shell/BatchOutput.h"
#include "shell/BatchSession.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdio>

namespace tavori {

int runPng(const BatchOptions& options)
{
    if (!options.card.isEmpty())
        return runCardPng(options);
    if (const QString refused = outputOverInput(options.output, options.argument);
        !refused.isEmpty()) {
        std::fprintf(stderr, "%s\n", refused.toUtf8().constData());
        return ExitUsage;
    }
    BatchSession session;
    session.setFit(options.fit);
    session.setMusic(options.music);
    const int status = session.open(options.argument, options.side);
    if (status != ExitDone)
        return status;
    const QImage image = session.clientArea();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Holds the message of either failure, encoding or writing; empty means success. The image is
    // encoded in memory first, so a failed encoding never reaches the output.
    QString error;
    if (!writer.write(image))
        error = QStringLiteral("%1: %2").arg(options.output, writer.errorString());
    else
        error = writeBatchOutput(options.output, bytes);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return ExitFailed;
    }
    return ExitDone;
}

} // namespace tavori
