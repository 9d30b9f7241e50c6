/*
 * Helpers shared by the tests: file access, fonts, byte patterns and running programs. runTavori()
 * only prepares the environment and hands over to runProgram(), which blocks until the process
 * ends and gathers its exit code and output.
 */
#include "support/TestSupport.h"

#include "platform/FontCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace tavori::test {

bool inCi()
{
    // A variable that is set but empty counts as not in CI.
    return !qEnvironmentVariableIsEmpty("TAVORI_CI");
}

void initFonts()
{
    FontCatalog::installSubstitutions();
}

QString drawnFamily(const QFont& font)
{
    return QFontInfo(font).family();
}

QString fixture(const QString& name)
{
    return QStringLiteral(TAVORI_TEST_DATA_DIR) + QLatin1Char('/') + name;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    // Creates the missing parent folders, since opening a file for writing does not.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

ProcessResult runTavori(const QStringList& arguments, const QString& workingDirectory,
                        const QString& standardOutputFile)
{
    // Starts from the test's own environment, so PATH, locale and the like carry over; insert
    // replaces a platform already set there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return runProgram(QStringLiteral(TAVORI_BINARY), arguments, env, workingDirectory,
                      standardOutputFile);
}

ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment, const QString& workingDirectory,
                         const QString& standardOutputFile)
{
    QProcess p;
    p.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    if (!standardOutputFile.isEmpty())
        p.setStandardOutputFile(standardOutputFile);
    p.start(program, arguments);
    ProcessResult r;
    // Also false when the program could not be started. The result then keeps its defaults,
    // exitCode -1 and no output, even if the process had printed something.
    if (!p.waitForFinished(120000)) {
        p.kill();
        // Waits again so that the killed process is gone before p is destroyed.
        p.waitForFinished();
        return r;
    }
    // After a crash exitCode() means nothing, so -1 stands in for it.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray patternBytes(int size)
{
    QByteArray out(size, 'x');
    // The letters repeat after z: size 28 gives a to z, then "ab".
    for (int i = 0; i < size; ++i)
        out[i] = char('a' + i % 26);
    return out;
}

} // namespace tavori::test
