#include "platform/DesktopTranslation.h"
#include "platform/FontCatalog.h"
#include "shell/BatchCommandLine.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace tavori;

namespace {
void printUsageError(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The application a command line needs: the batch modes that draw no widget
// start no widget machinery.
std::unique_ptr<QCoreApplication> makeApplication(Needs needs, int& argc, char** argv)
{
    switch (needs) {
    case Needs::Core:
        return std::make_unique<QCoreApplication>(argc, argv);
    case Needs::Gui:
        return std::make_unique<QGuiApplication>(argc, argv);
    case Needs::Widgets:
        break;
    }
    return std::make_unique<QApplication>(argc, argv);
}
} // namespace

int main(int argc, char** argv)
{
    // The batch modes run without a display, and the help and the version never
    // need one. With no display at all, a wrong command line still gets its
    // message and the window its refusal, rather than the window system's abort.
    bool helpOrVersion = false;
    const bool noWindow = commandLineDrawsNoWindow(argc, argv, &helpOrVersion);
    const bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if (helpOrVersion || ((noWindow || noDisplay) && !platformChosen))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const std::unique_ptr<QCoreApplication> app =
        makeApplication(commandLineNeeds(argc, argv), argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TAVORI"));
    // The settings that extensions keep live in ~/.config/TAVORI/.
    QCoreApplication::setOrganizationName(QStringLiteral("TAVORI"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVORI_VERSION));
    // The desktop entry's name, so that a Wayland compositor matches the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVORI_APP_ID));
    FontCatalog::installSubstitutions();
    installDesktopTranslation();

    const BatchRequest request = readCommandLine(QCoreApplication::arguments());
    switch (request.kind) {
    case BatchRequest::Wrong:
        printUsageError(request.text);
        return ExitUsage;
    case BatchRequest::Help:
        std::fputs(qPrintable(request.text), stdout);
        return ExitDone;
    case BatchRequest::Version:
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return ExitDone;
    case BatchRequest::Mode:
        return request.mode->run(request.options);
    case BatchRequest::Window:
        break;
    }
    if (noDisplay && !platformChosen) {
        printUsageError(QStringLiteral("ディスプレイが無いので、ウィンドウを開けません。"
                                       "--pdf、--png、--dump はディスプレイ無しで使えます。"));
        return ExitFailed;
    }
    return runWindow(request.options.argument);
}
