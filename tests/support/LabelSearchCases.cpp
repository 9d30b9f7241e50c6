/*
 * Supplies search texts, the records to search and a loop that collects the titles found, so that
 * different databases can be put through the same cases. The texts and the records belong
 * together: many titles exist only to be hit, or wrongly hit, by one of the texts. Changing a
 * title can therefore change what several rows find.
 */
#include "support/LabelSearchCases.h"

#include <QTest>

namespace tavori::test {

void addSearchTexts()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii, case swapped") << "rOCK";
    QTest::newRow("ascii, 2 characters") << "Ro";
    QTest::newRow("ascii, 1 character") << "r";
    QTest::newRow("full-width letters") << QString::fromUtf8("ＡＢＣ");
    QTest::newRow("full-width, other case") << QString::fromUtf8("ａｂｃ");
    QTest::newRow("full-width, 2 characters") << QString::fromUtf8("ＡＢ");
    QTest::newRow("accented, other case") << QString::fromUtf8("élan");
    // No title holds these three characters in a row, but read as a LIKE pattern they would match
    // "100 Pure".
    QTest::newRow("percent and underscore") << "0%_";
    QTest::newRow("percent alone") << "%";
    // Literally this is in the title "a_b" alone; with the underscore as a wildcard "axb" would
    // match too.
    QTest::newRow("underscore, 3 characters") << "a_b";
    // These three characters end the title that begins with "say".
    QTest::newRow("quotes") << "'\"'";
    QTest::newRow("double quote inside") << "a\"b";
    QTest::newRow("backslash") << "C:\\";
    QTest::newRow("backslash, 3 characters") << "\\di";
    QTest::newRow("japanese, 3 characters") << QString::fromUtf8("夏の歌");
    QTest::newRow("japanese, 2 characters") << QString::fromUtf8("の歌");
    QTest::newRow("japanese, 1 character") << QString::fromUtf8("歌");
    QTest::newRow("across lines") << "\r\n2";
    // Among the titles only "track free" holds this word, and that record's own track list says
    // "Rock 18" instead.
    QTest::newRow("only in track lists") << "track";
    QTest::newRow("several matches") << "rock";
    QTest::newRow("no match") << "zzzz";
    QTest::newRow("no match, 2 characters") << "zz";
    QTest::newRow("fts syntax") << "OR NEAR(a b)*";
    QTest::newRow("statement breaker") << "'); DROP TABLE Label_Index; --";
    QTest::newRow("empty") << "";
}

QList<LabelRecord> searchRecords()
{
    const QStringList titles{"Rock'n Roll",
                             "it''s",
                             "100% Pure",
                             "100 Pure",
                             "a_b",
                             "axb",
                             "C:\\dir",
                             "Rondo",
                             "Euro ROCK",
                             "say \"hi\"'\"'",
                             "a\"b",
                             "OR NEAR(a b)* x",
                             QString::fromUtf8("ＡＢＣ"),
                             QString::fromUtf8("ａｂｃ"),
                             "abc",
                             QString::fromUtf8("ÉLAN"),
                             QString::fromUtf8("夏の歌\r\n2枚目"),
                             QString::fromUtf8("歌"),
                             "track free"};
    QList<LabelRecord> records;
    // Every third record from 0 on gets a one-line "Rock" list, the others a "Track" list with a
    // Japanese second line. So "rock" in the track lists finds other records than "rock" in the
    // titles.
    for (int i = 0; i < titles.size(); ++i)
        records << LabelRecord{titles[i],
                               i % 3 ? QStringLiteral("1. Track %1\r\n2. 夏の歌").arg(i)
                                     : QStringLiteral("1. Rock %1").arg(i),
                               QStringLiteral("R")};
    return records;
}

QStringList everyMatch(LabelDatabase& db, const QString& text, SearchFields fields)
{
    QStringList found;
    if (!db.findFirst(text, fields))
        return found;
    // findFirst has already moved to a match, so its title is taken before the first findNext. The
    // limit of 1000 ends the loop even if findNext keeps finding the same records.
    do
        found << db.currentRecord()->Title;
    while (db.findNext(text, fields) && found.size() < 1000);
    return found;
}

} // namespace tavori::test
