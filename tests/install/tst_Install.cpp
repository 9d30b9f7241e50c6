/*
 * Runs the build's install step into a temporary folder and checks the result the way a desktop, a
 * package checker and a user would meet it. The install happens once, in initTestCase, which also
 * points this process at the staged data folders; the other tests read that tree through staged()
 * and do not change it. Tests that need an altered layout or a home folder build one in a
 * temporary folder of their own. Where an outside tool or theme is missing, the test concerned is
 * skipped rather than failed.
 */
#include "shell/ProgramIcon.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori::test;

namespace {

// Handed in by the build. The desktop entry, metainfo, MIME package and program icon files are all
// named after it, so a renamed file shows up as missing in files().
const QString kAppId = QStringLiteral(TAVORI_APP_ID);
const QString kLabelType = QStringLiteral("application/x-tavori-label");
const QList<int> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The keys of the [Desktop Entry] group of a desktop file.
QMap<QString, QString> desktopEntry(const QString& path)
{
    QMap<QString, QString> keys;
    bool inEntry = false;
    for (const QByteArray& line : readAll(path).split('\n')) {
        // Each group header sets the flag anew, so the keys of a later group cannot overwrite
        // those of the main entry. The comparison is exact: a header with a trailing blank would
        // not count.
        if (line.startsWith('['))
            inEntry = line == "[Desktop Entry]";
        // The first '=' splits the line, so a value may contain more of them. A line without one
        // gives -1 and a line with an empty key gives 0; both are passed over. A key such as
        // Name[ja] keeps its brackets.
        const int eq = line.indexOf('=');
        if (inEntry && eq > 0)
            keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return keys;
}

} // namespace

// Installs the build into a staging folder, as a package build does, and checks
// what a desktop finds there.
class tst_Install : public QObject
{
    Q_OBJECT
    QTemporaryDir m_stage;
    // Empty until initTestCase has installed the build, so staged() gives no useful path before
    // that.
    QString m_usr; // the staged /usr

    QString staged(const QString& path) const { return m_usr + QLatin1Char('/') + path; }

    ProcessResult runStaged(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& env, const QString& dir = {}) const
    {
        return runProgram(staged(program), arguments, env, dir);
    }

private slots:
    // Qt Test runs this before the other slots and their _data tables, some of which already call
    // staged(). If a check fails here, the remaining tests are not run.
    void initTestCase()
    {
        QVERIFY(m_stage.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CMake puts DESTDIR in front of the absolute install prefix, which keeps the install out
        // of the real system folders.
        env.insert(QStringLiteral("DESTDIR"), m_stage.path());
        // Stripping matters to installedProgram(), which looks for build and source paths in the
        // binary: debug information would carry them.
        const ProcessResult r =
            runProgram(QStringLiteral(TAVORI_CMAKE),
                       {"--install", QStringLiteral(TAVORI_BUILD_DIR), "--strip"}, env);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // The prefix the build was configured with, which the desktop entry names.
        m_usr = m_stage.path() + QStringLiteral(TAVORI_PREFIX);
        // The MIME database of this process is the staged one alone, with the
        // freedesktop types Qt carries, so that an installed copy cannot stand in.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_usr + QStringLiteral("/share")));
        // The folder "none" is not created. The variable still has to be set, since without it the
        // lookup falls back to ~/.local/share, where the tester's own types may be.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_stage.filePath(QStringLiteral("none"))));
    }

    void files_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("iconSize"); // 0: not a PNG icon
        for (const char* path :
             {"bin/tavori", "libexec/tavori/tavori-desktop", "share/tavori/default.bmp",
              "share/man/man1/tavori.1", "share/man/ja/man1/tavori.1"})
            QTest::newRow(path) << QString::fromLatin1(path) << 0;
        for (const QString& path : {"share/applications/" + kAppId + ".desktop",
                                    "share/metainfo/" + kAppId + ".metainfo.xml",
                                    "share/mime/packages/" + kAppId + ".xml",
                                    "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
                                    QStringLiteral("share/icons/hicolor/scalable/mimetypes/"
                                                   "application-x-tavori-label.svg")})
            QTest::newRow(qPrintable(path)) << path << 0;
        // Eight sizes times two icons give sixteen rows, with the size doing double duty as folder
        // name and expected pixel size.
        for (const int size : kIconSizes) {
            for (const QString& icon : {QStringLiteral("apps/") + kAppId,
                                        QStringLiteral("mimetypes/application-x-tavori-label")}) {
                // The first arg() fills both places marked %1, so 48 gives hicolor/48x48/.
                const QString path =
                    QStringLiteral("share/icons/hicolor/%1x%1/%2.png").arg(size).arg(icon);
                QTest::newRow(qPrintable(path)) << path << size;
            }
        }
    }
    void files()
    {
        QFETCH(QString, path);
        QFETCH(int, iconSize);
        const QFileInfo file(staged(path));
        QVERIFY2(file.isFile(), qPrintable(file.filePath()));
        if (path.startsWith(QLatin1String("bin/")) || path.startsWith(QLatin1String("libexec/")))
            QVERIFY(file.isExecutable());
        // An image that cannot be decoded has size 0x0, so a damaged PNG fails here as well as one
        // in the wrong folder.
        if (iconSize > 0)
            QCOMPARE(QImage(file.filePath()).size(), QSize(iconSize, iconSize));
    }

    // The desktop entry, its launcher, its icon, the label type and the window
    // name agree with each other.
    void desktopEntryAgrees()
    {
        const QMap<QString, QString> entry =
            desktopEntry(staged(QStringLiteral("share/applications/%1.desktop").arg(kAppId)));
        const QString exec = entry.value(QStringLiteral("Exec"));
        QVERIFY2(exec.startsWith(QStringLiteral(TAVORI_PREFIX "/")) &&
                     exec.endsWith(QLatin1String(" %f")),
                 qPrintable(exec));
        // Exec names the configured prefix, not the staged one, so the stage goes in front.
        // chopped(3) takes off the " %f" checked above: with the prefix /usr, "/usr/x %f" becomes
        // the stage path followed by "/usr/x". What is left must be a bare path, without quotes or
        // further arguments.
        QVERIFY(QFileInfo(m_stage.path() + exec.chopped(3)).isExecutable());
        QCOMPARE(entry.value(QStringLiteral("Icon")), kAppId);
        // The comparison covers the whole list with its closing semicolon, so declaring a second
        // type in the entry means changing this line.
        QCOMPARE(entry.value(QStringLiteral("MimeType")), kLabelType + QLatin1Char(';'));
        // Qt names the window's class after the application name.
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QStringLiteral("TAVORI"));
        QVERIFY(entry.contains(QStringLiteral("Name[ja]")) ||
                entry.contains(QStringLiteral("GenericName[ja]")));
        QVERIFY(entry.contains(QStringLiteral("Comment[ja]")));
    }

    void validators_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop entry")
            << "desktop-file-validate"
            << QStringList{staged(QStringLiteral("share/applications/%1.desktop").arg(kAppId))};
        // --no-net keeps the result from depending on whether the links in the metainfo can be
        // reached.
        QTest::newRow("metainfo")
            << "appstreamcli"
            << QStringList{"validate", "--no-net",
                           staged(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId))};
        // -z discards the formatted page and -ww turns on all warnings, so what groff still prints
        // is a complaint.
        QTest::newRow("manual page")
            << "groff"
            << QStringList{"-man", "-Tutf8", "-ww", "-z", staged("share/man/man1/tavori.1")};
        // -k converts the input encoding first, which the Japanese text needs before groff can
        // read it.
        QTest::newRow("Japanese manual page")
            << "groff" << QStringList{"-k",  "-man", "-Tutf8",
                                      "-ww", "-z",   staged("share/man/ja/man1/tavori.1")};
    }
    void validators()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty())
            TAVORI_SKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        // The validators' own words, so that a warning reads as one in any locale.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // gettext prefers LANGUAGE to LC_ALL, so a value left from the tester's session could
        // still translate the messages searched below.
        env.insert(QStringLiteral("LANGUAGE"), QString());
        const ProcessResult r = runProgram(program, arguments, env);
        QVERIFY2(r.exitCode == 0, (r.out + r.err).constData());
        // A tool may warn and still exit with 0, so both output streams are searched as well.
        QVERIFY2(!r.err.contains("warning") && !r.out.contains("warning"),
                 (r.out + r.err).constData());
    }

    // The MIME package compiles into a database without a complaint.
    void mimePackageCompiles()
    {
        const QString program =
            QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        if (program.isEmpty())
            TAVORI_SKIP("update-mime-database is not installed");
        QTemporaryDir share;
        const QString mime = share.filePath(QStringLiteral("mime"));
        // update-mime-database is given the mime folder, reads the XML files in its packages
        // subfolder and writes the compiled files beside that.
        QVERIFY(QDir().mkpath(mime + QStringLiteral("/packages")));
        QVERIFY(QFile::copy(staged(QStringLiteral("share/mime/packages/%1.xml").arg(kAppId)),
                            mime + QStringLiteral("/packages/tavori.xml")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The tool remarks on a folder that lies outside the data search path, and the check below
        // wants stderr empty.
        env.insert(QStringLiteral("XDG_DATA_DIRS"), share.path());
        const ProcessResult r = runProgram(program, {mime}, env);
        QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), r.err.constData());
        // globs2 is the compiled list of name patterns, so finding the type there shows that its
        // file name rule was taken in.
        QVERIFY(readAll(mime + QStringLiteral("/globs2")).contains(kLabelType.toUtf8()));
    }

    // A label file is known by its name and by its first line, also after a
    // byte order mark; another text is not taken for one.
    void mimeType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("label");
        const QByteArray label = readAll(fixture(QStringLiteral("labelfile/v2.1.cdb")));
        const QByteArray old = readAll(fixture(QStringLiteral("labelfile/v1.0.cdb")));
        // The bytes match no label, so the name has to decide. The rows named "album" turn this
        // round: without an extension, the content has to decide.
        QTest::newRow("by name") << "album.cdb" << QByteArray("x\r\n") << true;
        QTest::newRow("by name, capitals") << "ALBUM.CDB" << QByteArray("x\r\n") << true;
        QTest::newRow("2.1 by content") << "album" << label << true;
        QTest::newRow("1.0 by content") << "album" << old << true;
        QTest::newRow("after a BOM") << "album" << QByteArray("\xef\xbb\xbf") + label << true;
        QTest::newRow("other text") << "notes" << QByteArray("Tavo_v2.1_Data\r\n") << false;
    }
    void mimeType()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, label);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(writeAll(path, bytes));
        // Looks at the name and, where that settles nothing, at the content, which is why the file
        // is really written. The types come from the folders set in initTestCase.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
        // Comparing two booleans serves both kinds of row: for other text it does not matter which
        // type is found, as long as it is not the label type.
        QCOMPARE(type.name() == kLabelType, label);
        if (label) {
            // Inheriting text/plain lets a desktop offer its text editors for a label too.
            QVERIFY(type.inherits(QStringLiteral("text/plain")));
            QCOMPARE(type.iconName(), QStringLiteral("application-x-tavori-label"));
        }
    }

    // The window takes the installed theme icon, as it does on a desktop whose
    // icon theme ends in hicolor, rather than the painted fall-back.
    void windowIcon()
    {
        const QString hicolor = QStringLiteral("/usr/share/icons/hicolor/index.theme");
        if (!QFile::exists(hicolor))
            TAVORI_SKIP("the hicolor icon theme (hicolor-icon-theme) is not installed");
        // The staged folder comes first so that its icon is found before an installed one. The
        // system folder supplies index.theme, which tells Qt which size folders the theme has.
        QIcon::setThemeSearchPaths({staged(QStringLiteral("share/icons")), "/usr/share/icons"});
        QIcon::setThemeName(QStringLiteral("hicolor"));
        const QIcon icon = tavori::programIcon();
        // An icon from the theme carries its theme name; one painted by the program has none, so
        // this tells the two apart.
        QCOMPARE(icon.name(), kAppId);
        QCOMPARE(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
    }

    // The installed program finds the default.bmp it ships, and carries no path
    // of the tree it was built in.
    void installedProgram()
    {
        QTemporaryDir work;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const ProcessResult r =
            runStaged(QStringLiteral("bin/tavori"),
                      {"--pdf", "out.pdf", fixture(QStringLiteral("labelfile/new-2.1.cdb"))}, env,
                      work.path());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // Exit code 0 alone is not taken as proof that the picture was found: stderr must not name
        // a .BMP file either.
        QVERIFY2(!r.err.contains(".BMP"), r.err.constData());
        QVERIFY(QFileInfo(work.filePath(QStringLiteral("out.pdf"))).size() > 0);

        const QByteArray binary = readAll(staged(QStringLiteral("bin/tavori")));
        // Were the binary unreadable, the two searches below would find nothing and pass, so it
        // must first prove not to be empty.
        QVERIFY(!binary.isEmpty());
        QVERIFY(!binary.contains(QByteArray(TAVORI_BUILD_DIR)));
        QVERIFY(!binary.contains(QByteArray(TAVORI_SOURCE_DIR)));
    }

    // The launcher hands the file on as one path, absolute, and options as they
    // are; a stand-in beside it records what the program would be given.
    void launcherArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected"); // "@" stands for the folder started in
        QTest::newRow("no file") << QStringList{} << QStringList{};
        QTest::newRow("relative file")
            << QStringList{"my album.cdb"} << QStringList{"@/my album.cdb"};
        QTest::newRow("absolute file")
            << QStringList{"/srv/cd/a.cdb"} << QStringList{"/srv/cd/a.cdb"};
        // A file that follows an option is passed on unaltered, so a.cdb stays relative here,
        // unlike the lone file above.
        QTest::newRow("options") << QStringList{"--dump", "a.cdb"}
                                 << QStringList{"--dump", "a.cdb"};
    }
    void launcherArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        QTemporaryDir tree;
        const QString launcher = tree.filePath(QStringLiteral("libexec/tavori/tavori-desktop"));
        QVERIFY(
            writeAll(launcher, readAll(staged(QStringLiteral("libexec/tavori/tavori-desktop")))));
        QVERIFY(QFile::setPermissions(launcher, QFile::ReadOwner | QFile::ExeOwner));
        const QString program = tree.filePath(QStringLiteral("bin/tavori"));
        // printf repeats its format for each argument, so the file gets the working folder on its
        // first line and then one line per argument; a name with a blank in it stays on one line.
        QVERIFY(writeAll(program, "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$HOME/seen\"\n"));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));

        QTemporaryDir home;
        QTemporaryDir started;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        // With this set, the user folders would be looked up in the tester's own configuration
        // instead of under the new HOME.
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        const ProcessResult r = runProgram(launcher, arguments, env, started.path());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QStringList seen = QString::fromUtf8(readAll(home.filePath(QStringLiteral("seen"))))
                               .split(QLatin1Char('\n'));
        // The newline after the last entry makes split() return one empty string more. For "my
        // album.cdb" the list has three parts: the working folder, the file's path and that empty
        // string, of which the path alone is left for the last comparison.
        QCOMPARE(seen.takeLast(), QString());
        QCOMPARE(seen.takeFirst(), home.filePath(QStringLiteral("TAVORI")));
        // The path must be built from the folder the launcher was started in, although the program
        // itself runs in HOME/TAVORI. Rows without "@" stay as they are.
        expected.replaceInStrings(QStringLiteral("@"), started.path());
        QCOMPARE(seen, expected);
    }

    // Started from the desktop, the program works in a TAVORI folder of its own.
    void launcher_data()
    {
        QTest::addColumn<QString>("documents"); // the XDG_DOCUMENTS_DIR under HOME, "" none set
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("expected"); // the working folder under HOME
        QTest::newRow("documents folder") << "ドキュメント" << true << "ドキュメント/TAVORI";
        // The configuration names a folder that does not exist; the launcher is to fall back to
        // HOME/TAVORI, not to create Documents.
        QTest::newRow("documents folder missing") << "Documents" << false << "TAVORI";
        QTest::newRow("no user folders") << QString() << false << "TAVORI";
    }
    void launcher()
    {
        QFETCH(QString, documents);
        QFETCH(bool, exists);
        QFETCH(QString, expected);
        // The row without user folders does not depend on xdg-user-dir, so it runs even where that
        // is missing.
        if (!documents.isEmpty() &&
            QStandardPaths::findExecutable(QStringLiteral("xdg-user-dir")).isEmpty())
            TAVORI_SKIP("xdg-user-dir is not installed");
        QTemporaryDir home;
        if (!documents.isEmpty()) {
            // $HOME is written literally, as this file format has it, and is resolved by whoever
            // reads the file.
            QVERIFY(writeAll(home.filePath(QStringLiteral(".config/user-dirs.dirs")),
                             "XDG_DOCUMENTS_DIR=\"$HOME/" + documents.toUtf8() + "\"\n"));
            if (exists)
                QVERIFY(QDir(home.path()).mkpath(documents));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QTemporaryDir started;
        const ProcessResult r =
            runStaged(QStringLiteral("libexec/tavori/tavori-desktop"),
                      {"--png", "out.png", fixture(QStringLiteral("labelfile/v2.1.cdb"))}, env,
                      started.path());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // out.png was given as a relative name, so the place where it turns up shows which working
        // folder the launcher chose. The check after it makes sure that the folder started in got
        // no copy.
        QVERIFY(QFileInfo(home.filePath(expected + QStringLiteral("/out.png"))).isFile());
        QVERIFY(!QFileInfo(started.filePath(QStringLiteral("out.png"))).exists());
    }
};

// The icon test draws pixmaps, which need a GUI application, so the guiless main of other tests
// would not do here.
QTEST_MAIN(tst_Install)
#include "tst_Install.moc"
