#include "platform/DesktopTranslation.h"
#include "platform/FontCatalog.h"
#include "shell/BatchModes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace tavori;

namespace {
// Whether the command line asks for something that draws no window: the batch
// modes, the help and the version.
bool wantsNoWindow(int argc, char** argv, bool* helpOrVersion)
{
    bool none = false;
    *helpOrVersion = false;
    for (int i = 1; i < argc; ++i) {
        for (const char* opt : {"-h", "--help", "-v", "--version"}) {
            if (std::strcmp(argv[i], opt) == 0)
                *helpOrVersion = none = true;
        }
        for (const char* opt : {"--dump", "--png", "--pdf"}) {
            if (std::strcmp(argv[i], opt) == 0)
                none = true;
        }
    }
    return none;
}

void printUsageError(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}
} // namespace

int main(int argc, char** argv)
{
    // The batch modes run without a display, and the help and the version never
    // need one. With no display at all, a wrong command line still gets its
    // message and the window its refusal, rather than the window system's abort.
    bool helpOrVersion = false;
    const bool noWindow = wantsNoWindow(argc, argv, &helpOrVersion);
    const bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if (helpOrVersion || ((noWindow || noDisplay) && !platformChosen))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // "--dump FILE" reads a file and prints text: it needs no GUI at all. Any
    // other command line gets the whole application, whatever it asks for.
    bool dumpOnly = argc >= 3 && std::strcmp(argv[1], "--dump") == 0;
    for (int i = 2; i < argc; ++i)
        dumpOnly = dumpOnly && argv[i][0] != '-';
    const std::unique_ptr<QCoreApplication> app =
        dumpOnly ? std::make_unique<QCoreApplication>(argc, argv)
                 : std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVORI"));
    // The settings that extensions keep live in ~/.config/TAVORI/.
    QApplication::setOrganizationName(QStringLiteral("TAVORI"));
    QApplication::setApplicationVersion(QStringLiteral(TAVORI_VERSION));
    // The desktop entry's name, so that a Wayland compositor matches the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVORI_APP_ID));
    FontCatalog::installSubstitutions();
    installDesktopTranslation();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("CD ケースのカード（表面と裏面）をデザインして印刷します。"));
    // Help and version are our own options, so that their lines are Japanese too;
    // Qt's --help-all would list Qt's options in English and is not offered.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("版を表示します。"));
    const QCommandLineOption dump(QStringLiteral("dump"),
                                  QStringLiteral("FILE の項目を JSON で書き出します。"));
    const QCommandLineOption png(QStringLiteral("png"),
                                 QStringLiteral("FILE のプレビューを PNG 画像に保存します。"),
                                 QStringLiteral("OUT.png"));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("FILE のカードを PDF に印刷します。"),
                                 QStringLiteral("OUT.pdf"));
    const QCommandLineOption side(QStringLiteral("side"),
                                  QStringLiteral("描く面: A 表面、B 裏面（省略時 A）。"),
                                  QStringLiteral("A|B"), QStringLiteral("A"));
    const QCommandLineOption noPicture(QStringLiteral("no-picture"),
                                       QStringLiteral("挿絵無しで印刷します（--pdf のみ）。"));
    const QCommandLineOption sheet(
        QStringLiteral("sheet"),
        QStringLiteral("両方のカードを A4 横の一枚に、トンボと折り目の印を付けて印刷します"
                       "（--pdf のみ）。"));
    parser.addOptions({help, version, dump, png, pdf, side, noPicture, sheet});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("ラベルファイル (.cdb)。"),
                                 QStringLiteral("[FILE]"));

    if (!parser.parse(QApplication::arguments())) {
        printUsageError(parser.errorText());
        return ExitUsage;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return ExitDone;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QApplication::applicationName()),
                    qPrintable(QApplication::applicationVersion()));
        return ExitDone;
    }

    // The label file argument is the non-option arguments joined by single spaces.
    const QString argument = parser.positionalArguments().join(QLatin1Char(' '));
    const int modes = int(parser.isSet(dump)) + int(parser.isSet(png)) + int(parser.isSet(pdf));
    if (modes > 1) {
        printUsageError(QStringLiteral("--dump、--png、--pdf のうち一つだけを指定してください。"));
        return ExitUsage;
    }
    if (modes == 0) {
        if (parser.isSet(side) || parser.isSet(noPicture)) {
            printUsageError(
                QStringLiteral("--side と --no-picture は --png か --pdf と共に指定します。"));
            return ExitUsage;
        }
        if (parser.isSet(sheet)) {
            printUsageError(QStringLiteral("--sheet は --pdf と共に指定します。"));
            return ExitUsage;
        }
        if (noDisplay && !platformChosen) {
            printUsageError(QStringLiteral("ディスプレイが無いので、ウィンドウを開けません。"
                                           "--pdf、--png、--dump はディスプレイ無しで使えます。"));
            return ExitFailed;
        }
        return runWindow(argument);
    }
    if (argument.isEmpty()) {
        printUsageError(
            QStringLiteral("--dump、--png、--pdf にはラベルファイルを指定してください。"));
        return ExitUsage;
    }
    if (parser.isSet(sheet) && !parser.isSet(pdf)) {
        printUsageError(QStringLiteral("--sheet は --pdf と共に指定します。"));
        return ExitUsage;
    }
    if (parser.isSet(sheet) && parser.isSet(side)) {
        printUsageError(QStringLiteral("--sheet は両面を印刷するので、--side は指定できません。"));
        return ExitUsage;
    }
    if (parser.isSet(dump)) {
        if (parser.isSet(side) || parser.isSet(noPicture)) {
            printUsageError(
                QStringLiteral("--side と --no-picture は --dump と共には指定できません。"));
            return ExitUsage;
        }
        return runDump(argument);
    }

    BatchOptions options;
    options.argument = argument;
    options.side = parser.value(side);
    options.noPicture = parser.isSet(noPicture);
    if (options.side != QLatin1String("A") && options.side != QLatin1String("B")) {
        printUsageError(QStringLiteral("--side には A か B を指定してください。"));
        return ExitUsage;
    }
    if (parser.isSet(png)) {
        if (options.noPicture) {
            printUsageError(QStringLiteral("--no-picture は --pdf と共に指定します。"));
            return ExitUsage;
        }
        options.output = parser.value(png);
        return runPng(options);
    }
    options.output = parser.value(pdf);
    options.sheet = parser.isSet(sheet);
    return runPdf(options);
}
