#include "shell/BatchModes.h"
#include "shell/BatchSession.h"

#include <QImage>
#include <QImageWriter>
#include <cstdio>

namespace tavori {

int runPng(const BatchOptions& options)
{
    BatchSession session;
    const int status = session.open(options.argument, options.side);
    if (status != ExitDone)
        return status;
    const QImage image = session.grabClientArea();
    QImageWriter writer(options.output, "png");
    if (!writer.write(image)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(options.output),
                     qPrintable(writer.errorString()));
        return ExitFailed;
    }
    return ExitDone;
}

} // namespace tavori
