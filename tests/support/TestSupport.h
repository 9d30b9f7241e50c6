#pragma once

#include <QByteArray>
#include <QFont>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tavori::test {

// Whether the tests run in CI (.ci/run sets TAVORI_CI), where everything the
// tests need is installed and every test must run.
bool inCi();

// Registers the font substitutions the program installs at start-up.
void initFonts();
// The family a font is drawn with, as the font database names it; compare it
// with drawnFamily(QFont("IPAMincho")), since the database names the IPA fonts
// in Japanese under a Japanese locale.
QString drawnFamily(const QFont& font);
// A file of tests/data.
QString fixture(const QString& name);
// Reads a whole file; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Writes bytes to a file (creating folders); returns false on failure.
bool writeAll(const QString& path, const QByteArray& bytes);

struct ProcessResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
// Runs the built tavori binary with the arguments, without a display. With a
// standardOutputFile its standard output goes there (out stays empty).
ProcessResult runTavori(const QStringList& arguments, const QString& workingDirectory = {},
                        const QString& standardOutputFile = {});
// Runs a program in the environment given; exitCode is -1 when it crashed or
// did not end within two minutes.
ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment,
                         const QString& workingDirectory = {},
                         const QString& standardOutputFile = {});
// size bytes of a pattern of letters, for a file's earlier content.
QByteArray patternBytes(int size);

} // namespace tavori::test

// Skips a test that cannot run here; in CI that is a failure, since a test
// that does not run there tests nothing.
#define TAVORI_SKIP(reason)                                                                        \
    do {                                                                                           \
        if (::tavori::test::inCi())                                                                \
            QFAIL(qPrintable(QStringLiteral("in CI every test must run: ") +                       \
                             QString::fromUtf8(reason)));                                          \
        QSKIP(reason);                                                                             \
    } while (false)
