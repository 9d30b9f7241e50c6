#include "platform/DesktopTranslation.h"
#include "platform/FontCatalog.h"
#include "shell/BatchModes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace tavori;

int main(int argc, char** argv)
{
    // The batch modes run without a display.
    bool batch = false;
    for (int i = 1; i < argc; ++i) {
        for (const char* opt : {"--dump", "--png", "--pdf"}) {
            if (std::strcmp(argv[i], opt) == 0)
                batch = true;
        }
    }
    if (batch && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVORI"));
    // The settings that extensions keep live in ~/.config/TAVORI/.
    QApplication::setOrganizationName(QStringLiteral("TAVORI"));
    QApplication::setApplicationVersion(QStringLiteral("2.2"));
    FontCatalog::installSubstitutions();
    installDesktopTranslation();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("TAVORI designs and prints CD case cards."));
    parser.addHelpOption();
    const QCommandLineOption dump(QStringLiteral("dump"),
                                  QStringLiteral("Print the fields of FILE as JSON."));
    const QCommandLineOption png(QStringLiteral("png"),
                                 QStringLiteral("Save the preview of FILE as a PNG image."),
                                 QStringLiteral("OUT.png"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Print FILE to a PDF."),
                                 QStringLiteral("OUT.pdf"));
    const QCommandLineOption side(QStringLiteral("side"),
                                  QStringLiteral("The side to draw: A front, B rear."),
                                  QStringLiteral("A|B"), QStringLiteral("A"));
    const QCommandLineOption noPicture(QStringLiteral("no-picture"),
                                       QStringLiteral("Print without the illustration."));
    const QCommandLineOption sheet(QStringLiteral("sheet"),
                                   QStringLiteral("With --pdf: both cards on one A4 landscape "
                                                  "sheet with crop and fold marks."));
    parser.addOptions({dump, png, pdf, side, noPicture, sheet});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A label file (.cdb)."),
                                 QStringLiteral("[FILE]"));

    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return ExitDone;
    }

    // The label file argument is the non-option arguments joined by single spaces.
    const QString argument = parser.positionalArguments().join(QLatin1Char(' '));
    const int modes = int(parser.isSet(dump)) + int(parser.isSet(png)) + int(parser.isSet(pdf));
    if (modes > 1) {
        std::fprintf(stderr, "Choose one of --dump, --png and --pdf.\n");
        return ExitUsage;
    }
    if (modes == 0) {
        if (parser.isSet(side) || parser.isSet(noPicture)) {
            std::fprintf(stderr, "--side and --no-picture go with --png or --pdf.\n");
            return ExitUsage;
        }
        if (parser.isSet(sheet)) {
            std::fprintf(stderr, "--sheet goes with --pdf.\n");
            return ExitUsage;
        }
        return runWindow(argument);
    }
    if (argument.isEmpty()) {
        std::fprintf(stderr, "A batch mode needs a label FILE.\n");
        return ExitUsage;
    }
    if (parser.isSet(sheet) && !parser.isSet(pdf)) {
        std::fprintf(stderr, "--sheet goes with --pdf.\n");
        return ExitUsage;
    }
    if (parser.isSet(sheet) && parser.isSet(side)) {
        std::fprintf(stderr, "--sheet prints both sides; it takes no --side.\n");
        return ExitUsage;
    }
    if (parser.isSet(dump)) {
        if (parser.isSet(side) || parser.isSet(noPicture)) {
            std::fprintf(stderr, "--side and --no-picture do not go with --dump.\n");
            return ExitUsage;
        }
        return runDump(argument);
    }

    BatchOptions options;
    options.argument = argument;
    options.side = parser.value(side);
    options.noPicture = parser.isSet(noPicture);
    if (options.side != QLatin1String("A") && options.side != QLatin1String("B")) {
        std::fprintf(stderr, "--side takes A or B.\n");
        return ExitUsage;
    }
    if (parser.isSet(png)) {
        if (options.noPicture) {
            std::fprintf(stderr, "--no-picture goes with --pdf.\n");
            return ExitUsage;
        }
        options.output = parser.value(png);
        return runPng(options);
    }
    options.output = parser.value(pdf);
    options.sheet = parser.isSet(sheet);
    return runPdf(options);
}
