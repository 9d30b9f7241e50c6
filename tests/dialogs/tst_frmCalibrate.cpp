/*
 * Fills the four boxes of the calibration dialog, clicks its buttons and compares what
 * PrinterCalibration::load then returns for a queue name. Message boxes go to a
 * ScriptedMessageBoxes that records them, and the test page goes to a callback given to the
 * constructor, so a run needs neither a user nor a printer. Values sit in a private settings store
 * that is emptied before each test function and data row, so a test that relies on earlier values
 * saves them itself.
 */
#include "dialogs/frmCalibrate.h"
#include "platform/MessageBoxes.h"
#include "render/PrinterCalibration.h"
#include "support/PrivateSettings.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavori;

namespace {
QLineEdit* box(frmCalibrate& d, const char* name)
{
    // The lookup goes by object name and gives null if no line edit has that name, so the caller
    // checks the pointer before typing.
    return d.findChild<QLineEdit*>(QLatin1String(name));
}

QStringList boxTexts(frmCalibrate& d)
{
    // The order is horizontal offset, vertical offset, horizontal scale, vertical scale; the
    // expected lists and the typed and stored columns follow it.
    return {d.txtOffsetX->text(), d.txtOffsetY->text(), d.txtScaleX->text(), d.txtScaleY->text()};
}

// All four values differ from each other and from the neutral 0, 0, 1, 1, so a lost or swapped
// field shows up in a comparison.
const PrinterCalibration kept{1.5, -2, 1.01, 0.99};
} // namespace

class tst_frmCalibrate : public QObject
{
    Q_OBJECT
    test::PrivateSettings m_config;

private slots:
    void initTestCase()
    {
        test::initFonts();
        // If this fails, Qt Test skips the test functions, so none runs without its private store.
        QVERIFY(m_config.isValid());
    }

    void init() { m_config.clear(); }

    // The boxes show what is kept for the dialog's printer and nothing kept
    // for another; an edited file with values out of range counts as nothing.
    void showsTheKeptValues()
    {
        kept.save(QStringLiteral("queue-a"));
        ScriptedMessageBoxes messages;
        frmCalibrate a(messages, QStringLiteral("queue-a"), {});
        // Offsets are shown with one decimal and scales with three, so -2 becomes "-2.0" and 0.99
        // becomes "0.990".
        QCOMPARE(boxTexts(a), (QStringList{"1.5", "-2.0", "1.010", "0.990"}));
        frmCalibrate b(messages, QStringLiteral("queue-b"), {});
        QCOMPARE(boxTexts(b), (QStringList{"0.0", "0.0", "1.000", "1.000"}));

        // The value goes straight into the settings because the dialog refuses anything beyond 20.
        // Loading gives the neutral calibration, neither 35 nor a value cut down to 20.
        m_config.program().setValue(QStringLiteral("PrinterCalibration/queue-c/offsetX"), 35);
        QVERIFY(PrinterCalibration::load(QStringLiteral("queue-c")).isIdentity());
        QVERIFY(messages.shown.isEmpty());
    }

    // What people type: full-width digits and signs, a minus sign, blanks,
    // the ends of the ranges.
    void acceptsWhatPeopleType_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<double>>("stored");
        QTest::newRow("full-width") << QStringList{"１．５", "－２", "１．０１", "０．９５"}
                                    << QList<double>{1.5, -2, 1.01, 0.95};
        // The minus here is the typographic sign U+2212, not the ASCII hyphen, so a plain number
        // conversion would not be enough.
        QTest::newRow("minus sign and blanks")
            << QStringList{"−0.3", " 3 ", "1", "1.050"} << QList<double>{-0.3, 3, 1, 1.05};
        // The limits themselves are accepted, and so is a leading plus.
        QTest::newRow("range ends")
            << QStringList{"+20", "-20", "0.95", "1.05"} << QList<double>{20, -20, 0.95, 1.05};
    }
    void acceptsWhatPeopleType()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<double>, stored);
        ScriptedMessageBoxes messages;
        frmCalibrate d(messages, QStringLiteral("queue-a"), {});
        d.txtOffsetX->setText(typed[0]);
        d.txtOffsetY->setText(typed[1]);
        d.txtScaleX->setText(typed[2]);
        d.txtScaleY->setText(typed[3]);
        d.show();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.texts().join('\n')));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const PrinterCalibration c = PrinterCalibration::load(QStringLiteral("queue-a"));
        // QCOMPARE allows doubles a small relative difference, so the trip through text and
        // settings need not give back identical bits.
        QCOMPARE(c.offsetX, stored[0]);
        QCOMPARE(c.offsetY, stored[1]);
        QCOMPARE(c.scaleX, stored[2]);
        QCOMPARE(c.scaleY, stored[3]);
    }

    // A bad box gets its message, keeps the cursor and the dialog open, and
    // what was kept stays as it was; the test page is not printed either.
    void refusesBadInput_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "txtOffsetX"
                                 << "abc"
                                 << "横の移動: 「abc」は数値ではありません。";
        QTest::newRow("empty") << "txtOffsetY"
                               << ""
                               << "縦の移動: 数値が入っていません。";
        QTest::newRow("unit typed") << "txtOffsetX"
                                    << "1.5mm"
                                    << "横の移動: 「1.5mm」は数値ではありません。";
        // One decimal is allowed for an offset, so 20.1 fails for its range alone.
        QTest::newRow("beyond 20")
            << "txtOffsetY"
            << "20.1"
            << "縦の移動: 「20.1」は範囲外です。-20から20までの数値を入れてください。";
        // 1.25 lies well inside -20 to 20, so the second decimal is the one reason to refuse it.
        QTest::newRow("finer than 0.1")
            << "txtOffsetX"
            << "1.25"
            << "横の移動: 「1.25」は細かすぎます。小数点以下1桁までで入れてください。";
        QTest::newRow("scale too small")
            << "txtScaleX"
            << "0.9"
            << "横の倍率: 「0.9」は範囲外です。0.95から1.05までの数値を入れてください。";
        // 1.0001 is within 0.95 to 1.05 but has four decimals where three are allowed.
        QTest::newRow("scale too fine")
            << "txtScaleY"
            << "1.0001"
            << "縦の倍率: 「1.0001」は細かすぎます。小数点以下3桁までで入れてください。";
    }
    void refusesBadInput()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Saved before the dialog opens, this fills the other three boxes with good values and
        // lets the last check notice an unwanted save.
        kept.save(QStringLiteral("queue-a"));
        ScriptedMessageBoxes messages;
        int testPrints = 0;
        frmCalibrate d(messages, QStringLiteral("queue-a"),
                       [&](const PrinterCalibration&) { ++testPrints; });
        QLineEdit* bad = box(d, qPrintable(boxName));
        QVERIFY(bad);
        bad->setText(typed);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // OK and the test page button have to refuse in the same way. The list is cleared before
        // each click, so the comparison also proves that one click gives exactly one message.
        for (QPushButton* button : {d.cmdOK, d.cmdTest}) {
            messages.shown.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(messages.texts(), QStringList{message});
            QCOMPARE(messages.shown.first().icon, MsgIcon::Exclamation);
            QVERIFY(d.isVisible());
            // focusWidget() names the child that has or would get the focus in this window, so the
            // check holds even if the window is not the active one.
            QCOMPARE(d.focusWidget(), bad);
            // The refused text is selected, so typing again replaces it. In the "empty" row both
            // sides are empty strings.
            QCOMPARE(bad->selectedText(), typed);
        }
        QCOMPARE(testPrints, 0);
        QCOMPARE(PrinterCalibration::load(QStringLiteral("queue-a")), kept);
    }

    // The test page prints with the values in the boxes, kept or not.
    void testPageTakesTheBoxes()
    {
        ScriptedMessageBoxes messages;
        QList<PrinterCalibration> printed;
        frmCalibrate d(messages, QStringLiteral("queue-a"),
                       [&](const PrinterCalibration& c) { printed.append(c); });
        d.txtOffsetX->setText(QStringLiteral("2.5"));
        d.txtScaleY->setText(QStringLiteral("1.002"));
        QTest::mouseClick(d.cmdTest, Qt::LeftButton);
        // The two untouched boxes supply 0 and 1, as nothing is kept for this printer: the result
        // is 2.5, 0, 1, 1.002.
        QCOMPARE(printed, (QList<PrinterCalibration>{{2.5, 0, 1, 1.002}}));
        QVERIFY(PrinterCalibration::load(QStringLiteral("queue-a")).isIdentity());
    }

    // 元に戻す puts the boxes back to no shift; OK then keeps nothing for the
    // printer, and the other printer's values stay. 取消 keeps what was kept.
    void resetAndCancel()
    {
        kept.save(QStringLiteral("queue-a"));
        kept.save(QStringLiteral("queue-b"));
        ScriptedMessageBoxes messages;
        {
            // This dialog lives in its own block, so it is gone before the next one reads the kept
            // values.
            frmCalibrate d(messages, QStringLiteral("queue-a"), {});
            d.txtOffsetX->setText(QStringLiteral("5"));
            QTest::mouseClick(d.cmdNG, Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        QCOMPARE(PrinterCalibration::load(QStringLiteral("queue-a")), kept);
        frmCalibrate d(messages, QStringLiteral("queue-a"), {});
        QTest::mouseClick(d.cmdReset, Qt::LeftButton);
        QCOMPARE(boxTexts(d), (QStringList{"0.0", "0.0", "1.000", "1.000"}));
        // Resetting changes the boxes alone; the stored values stay until OK is clicked.
        QCOMPARE(PrinterCalibration::load(QStringLiteral("queue-a")), kept);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(messages.shown.isEmpty());
        QSettings settings = m_config.program();
        // The neutral values leave no queue-a keys behind, not even 0, 0, 1, 1.
        QCOMPARE(settings.allKeys(), (QStringList{"PrinterCalibration/queue-b/offsetX",
                                                  "PrinterCalibration/queue-b/offsetY",
                                                  "PrinterCalibration/queue-b/scaleX",
                                                  "PrinterCalibration/queue-b/scaleY"}));
    }

    // A settings folder that cannot be made: the dialog says so and stays
    // open with what was typed.
    void unwritableSettings()
    {
        // A plain file in the folder's place blocks its creation even for root, whom missing write
        // permission would not stop.
        QTemporaryDir blocked;
        // A file where the TAVORI folder would go.
        QVERIFY(test::writeAll(blocked.filePath(QStringLiteral("TAVORI")), "not a folder"));
        // setPath affects QSettings objects made after the call, so it comes before the dialog is
        // built and saves.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocked.path());
        ScriptedMessageBoxes messages;
        frmCalibrate d(messages, QStringLiteral("queue-a"), {});
        d.txtOffsetX->setText(QStringLiteral("1.5"));
        d.show();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        // The state is read and the private store put back before the first comparison, because a
        // failing QCOMPARE leaves the function at once and later tests would inherit the blocked
        // path.
        const bool stayed = d.isVisible();
        m_config.use();
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("印刷位置の調整を保存できません。"
                                            "~/.config/TAVORI/ に書き込めるか確かめてください。")});
        QVERIFY(stayed);
        QCOMPARE(d.txtOffsetX->text(), QStringLiteral("1.5"));
    }

    // The settings file, in TAVORI's own folder, holds the four values of
    // each calibrated printer and nothing else; a queue name with any
    // characters stays one printer.
    void settingsHoldNothingElse()
    {
        kept.save(QStringLiteral("queue-a"));
        // The slash separates groups in QSettings keys and the brackets mark sections in its INI
        // files, so this name tests both.
        const QString odd = QStringLiteral("Office/2 階 [color]");
        const PrinterCalibration other{-0.5, 0.1, 1, 1};
        other.save(odd);
        QCOMPARE(PrinterCalibration::load(odd), other);
        QCOMPARE(PrinterCalibration::load(QStringLiteral("Office")), PrinterCalibration{});
        QSettings settings = m_config.program();
        QCOMPARE(QFileInfo(settings.fileName()).absoluteFilePath(),
                 QDir(m_config.path()).absoluteFilePath(QStringLiteral("TAVORI/TAVORI.conf")));
        QCOMPARE(settings.childGroups(), QStringList{"PrinterCalibration"});
        settings.beginGroup(QStringLiteral("PrinterCalibration"));
        QCOMPARE(settings.childKeys(), QStringList());
        const QStringList printers = settings.childGroups();
        // A slash taken as a separator would still give two groups, queue-a and Office. The keys
        // under Office would then carry the rest of the name, and the comparison in the loop would
        // fail.
        QCOMPARE(printers.size(), 2);
        for (const QString& printer : printers) {
            settings.beginGroup(printer);
            QCOMPARE(settings.allKeys(), (QStringList{"offsetX", "offsetY", "scaleX", "scaleY"}));
            settings.endGroup();
        }
    }
};

// QTEST_MAIN supplies a main() with a QApplication, which widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_frmCalibrate)
#include "tst_frmCalibrate.moc"
