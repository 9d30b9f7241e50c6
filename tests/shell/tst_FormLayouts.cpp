/*
 * Builds the program's forms one at a time by name and compares them with tables of their design
 * measures. forms() checks the name, caption, size and font of a form, and controls() the place of
 * a single control; both get a new form from open() for each row. The tables are in twips and are
 * turned into pixels by Metrics when compared. The document, run state and scripted message boxes
 * are shared by all rows, so open() resets the first two before building.
 */
#include "dialogs/frmDataBase.h"
#include "dialogs/frmHyoujun.h"
#include "dialogs/frmLayout.h"
#include "dialogs/frmRear.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "document/NewDocument.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "platform/Metrics.h"
#include "shell/frmAbout.h"
#include "shell/frmFilesel.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QTest>
#include <memory>
#include <optional>

using namespace tavori;

// Every form of the program at the size and with the control places of its
// design, in twips, and in the one face its captions were laid out for.
class tst_FormLayouts : public QObject
{
    Q_OBJECT

    LabelDocument doc;
    RunState state;
    // A member like the document and the state, not a local of open(), because the form that
    // open() returns outlives the call and may still use it.
    ScriptedMessageBoxes messages;
    ScriptedCommonDialogBackend choosers;
    // One directory serves the whole run. It holds no database, which the database dialog has to
    // cope with.
    std::optional<test::TemporaryCurrentDir> dir;

    std::unique_ptr<QWidget> open(const QString& form)
    {
        NewDocument(doc, state);
        // Set after NewDocument(), which is given the same state and could otherwise overwrite it.
        state.strFileMode = QStringLiteral("保存");
        // The database dialog finds no database here and is built all the same.
        messages.answers.enqueue(MsgAnswer::Cancel);
        // A Cancel that no form took stays queued for later rows. That does no harm to their
        // order, since Cancel is the one answer put in.
        if (form == "frmTitle")
            return std::make_unique<frmTitle>(doc, messages, choosers);
        if (form == "frmSong")
            return std::make_unique<frmSong>(doc, state, messages, choosers, nullptr);
        if (form == "frmHyoujun")
            return std::make_unique<frmHyoujun>(doc, messages, choosers);
        if (form == "frmRear")
            return std::make_unique<frmRear>(doc);
        if (form == "frmLayout")
            return std::make_unique<frmLayout>(doc);
        if (form == "frmFilesel")
            return std::make_unique<frmFilesel>(doc, state, messages, nullptr);
        if (form == "frmAbout")
            return std::make_unique<frmAbout>();
        if (form == "frmDataBase")
            return std::make_unique<frmDataBase>(doc, messages, nullptr);
        // qFatal() does not return, so a misspelt form name ends the run here and no return
        // statement is needed after it.
        qFatal("no form %s", qPrintable(form));
    }

private slots:
    void initTestCase()
    {
        // Has to come before the first form, since forms() compares the font family that a form
        // ends up with.
        test::initFonts();
        QVERIFY(dir.emplace().isValid());
    }
    void cleanupTestCase() { dir.reset(); }

    void forms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        // A twip is 1/1440 inch, so at 96 dots an inch 15 of them make a pixel: the 7860 by 3285
        // of frmTitle would come to 524 by 219.
        QTest::addColumn<QSize>("twips");
        QTest::newRow("frmTitle") << "frmTitle"
                                  << "ﾀｲﾄﾙの設定" << QSize(7860, 3285);
        // The space at the end of the caption belongs to it; QCOMPARE would fail without it.
        QTest::newRow("frmSong") << "frmSong"
                                 << "ｲﾝﾃﾞｯｸｽの設定 "
                                 << QSize(6240, 4020 + 360); // and a row for its tick box
        QTest::newRow("frmHyoujun") << "frmHyoujun"
                                    << "標準文字と枠線の設定" << QSize(5805, 2685);
        QTest::newRow("frmRear") << "frmRear"
                                 << "背表紙の設定" << QSize(6630, 1695);
        QTest::newRow("frmLayout") << "frmLayout"
                                   << "ﾚｲｱｳﾄの設定" << QSize(5865, 2565);
        QTest::newRow("frmFilesel") << "frmFilesel"
                                    << "ﾌｧｲﾙ選択" << QSize(6615, 4230);
        QTest::newRow("frmAbout") << "frmAbout"
                                  << "About" << QSize(4665, 4170);
        QTest::newRow("frmDataBase") << "frmDataBase"
                                     << "データベース操作" << QSize(8010, 1815);
    }
    void forms()
    {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QSize, twips);
        const auto w = open(form);
        QCOMPARE(w->objectName(), form);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), Metrics::twipsSize(twips.width(), twips.height()));
        // Compared with the family of the font the catalogue gives for the default name, not with
        // the name itself, as the two can differ when a face is substituted.
        QCOMPARE(w->font().family(),
                 FontCatalog::font(FontCatalog::defaultFontName(), 9, false, false).family());
        // pointSizeF() is -1 for a font sized in pixels, so this also demands a size set in
        // points.
        QCOMPARE(w->font().pointSizeF(), 9.0);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        // Left, top, width and height, measured from the top left corner of the form.
        QTest::addColumn<QRect>("twips");
        // The tag joins both names, as in frmTitle.Label1, because names like Label1 and cmdOK
        // occur in several forms.
        const auto row = [](const char* form, const char* control, QRect twips) {
            QTest::addRow("%s.%s", form, control) << form << control << twips;
        };
        row("frmTitle", "Label1", {120, 120, 615, 255});
        row("frmTitle", "txtTitle", {840, 120, 5895, 855});
        row("frmTitle", "cmdOK", {6840, 120, 975, 495});
        row("frmTitle", "cmdModify", {6840, 720, 975, 495});
        row("frmTitle", "Label2", {120, 1200, 615, 255});
        row("frmTitle", "txtFont", {840, 1200, 3495, 405});
        row("frmTitle", "Label3", {4560, 1200, 615, 255});
        row("frmTitle", "txtSize", {5280, 1200, 1455, 405});
        row("frmTitle", "cmdColor", {6840, 1320, 975, 495});
        row("frmTitle", "chkBold", {120, 1800, 1335, 270});
        row("frmTitle", "chkItalic", {1560, 1800, 1215, 270});
        row("frmTitle", "Label4", {2880, 1800, 615, 255});
        row("frmTitle", "optL", {3600, 1800, 975, 270});
        row("frmTitle", "optC", {4680, 1800, 975, 270});
        row("frmTitle", "optR", {5760, 1800, 975, 270});
        row("frmTitle", "cmdBColor", {6840, 1920, 975, 495});
        row("frmTitle", "Label5", {120, 2280, 3735, 255});
        row("frmTitle", "lblSample", {4080, 2280, 2655, 855});
        row("frmTitle", "txtTPos", {120, 2760, 3735, 405});
        // Ends at 2520 + 615 = 3135, level with the bottom of lblSample at 2280 + 855.
        row("frmTitle", "cmdNG", {6840, 2520, 975, 615});
        row("frmSong", "Label1", {120, 120, 615, 255});
        row("frmSong", "txtFont", {840, 120, 2775, 405});
        row("frmSong", "Label2", {3840, 120, 615, 255});
        row("frmSong", "txtSize", {4560, 120, 1575, 405});
        row("frmSong", "Label3", {120, 600, 975, 255});
        // The tick boxes stand at 600 and txtSong at 960, a row of 360 further down: the same 360
        // that forms_data() adds to the height of this form.
        row("frmSong", "chkBold", {1200, 600, 1695, 270});
        row("frmSong", "chkItalic", {3240, 600, 1695, 270});
        // 1092 and 492 are not multiples of 15. At 96 dots an inch they give 72.8 and 32.8 pixels,
        // so the rounding in Metrics decides the size that the button must have.
        row("frmSong", "cmdOK", {5040, 600, 1092, 492});
        row("frmSong", "txtSong", {120, 960, 4815, 1815});
        row("frmSong", "cmdModify", {5040, 1200, 1092, 492});
        row("frmSong", "cmdColor", {5040, 1800, 1092, 492});
        row("frmSong", "cmdDirs", {5040, 2400, 1092, 372});
        row("frmSong", "Label4", {120, 2880, 615, 255});
        row("frmSong", "optL", {840, 2880, 1095, 270});
        row("frmSong", "optC", {2160, 2880, 1095, 270});
        row("frmSong", "optR", {3480, 2880, 1095, 270});
        row("frmSong", "cmdFiles", {5040, 2880, 1092, 384});
        row("frmSong", "lblSample", {120, 3240, 4815, 615});
        row("frmSong", "cmdNG", {5040, 3360, 1092, 492});
        row("frmHyoujun", "cmdOK", {4080, 120, 1575, 495});
        row("frmHyoujun", "Label1", {120, 240, 732, 252});
        row("frmHyoujun", "txtFont", {840, 240, 3135, 405});
        row("frmHyoujun", "chkBold", {2160, 720, 1815, 270});
        row("frmHyoujun", "cmdModify", {4080, 720, 1575, 495});
        row("frmHyoujun", "Label2", {120, 840, 612, 252});
        row("frmHyoujun", "txtSize", {840, 840, 1215, 405});
        row("frmHyoujun", "chkItalic", {2160, 1080, 1815, 270});
        row("frmHyoujun", "cmdColor", {4080, 1320, 1575, 495});
        row("frmHyoujun", "Label3", {120, 1440, 615, 255});
        // Combo boxes have their height fixed by the design too, here 390 twips, and do not follow
        // what the widget style would prefer.
        row("frmHyoujun", "cmbWaku", {840, 1440, 3015, 390});
        row("frmHyoujun", "lblSample", {840, 2040, 3135, 495});
        row("frmHyoujun", "cmdNG", {4080, 2040, 1575, 495});
        row("frmRear", "Label1", {120, 120, 735, 255});
        row("frmRear", "txtRear", {960, 120, 5535, 405});
        row("frmRear", "cmbSeal", {1560, 600, 2295, 390});
        row("frmRear", "Label2", {120, 720, 1215, 255});
        row("frmRear", "cmdOK", {960, 1080, 2535, 495});
        // Its right edge, 3960 + 2535 = 6495, is that of txtRear at 960 + 5535. A change to one of
        // them should keep the two in line.
        row("frmRear", "cmdNG", {3960, 1080, 2535, 495});
        row("frmLayout", "Label1", {120, 120, 975, 255});
        // The options are 480 apart, at 480, 960 and 1440, and the buttons follow at 1920 in the
        // same step.
        row("frmLayout", "optlay1", {120, 480, 5655, 270});
        row("frmLayout", "optlay2", {120, 960, 5655, 270});
        row("frmLayout", "optlay3", {120, 1440, 5655, 270});
        row("frmLayout", "cmdOK", {120, 1920, 2655, 495});
        row("frmLayout", "cmdNG", {3000, 1920, 2775, 495});
        row("frmDataBase", "Label1", {120, 120, 735, 255});
        row("frmDataBase", "Text1", {960, 120, 5175, 495});
        row("frmDataBase", "DataLabel", {960, 720, 5175, 285});
        row("frmDataBase", "Label2", {120, 1080, 1095, 255});
        row("frmDataBase", "Text2", {1320, 1080, 2055, 270});
        row("frmDataBase", "Command5", {3600, 1080, 1215, 255});
        // Ends at 4920 + 1215 = 6135, the right edge shared by Text1, DataLabel and Command4.
        row("frmDataBase", "Command1", {4920, 1080, 1215, 255});
        row("frmDataBase", "Command2", {120, 1440, 1935, 255});
        row("frmDataBase", "Command3", {2160, 1440, 1935, 255});
        row("frmDataBase", "Command4", {4200, 1440, 1935, 255});
    }
    void controls()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        const auto w = open(form);
        // findChildren() looks through the whole tree, so a second control of the same name shows
        // up in the count, where findChild() would simply return one of them.
        const QList<QWidget*> found = w->findChildren<QWidget*>(control);
        QCOMPARE(found.size(), 1);
        // geometry() is relative to the parent widget. In a nested container the same place would
        // have other numbers, so the control must sit directly on the form.
        QCOMPARE(found.first()->parentWidget(), w.get());
        QCOMPARE(found.first()->geometry(),
                 Metrics::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    }
};

// Widgets need a QApplication, which this macro creates before the first form is built.
QTEST_MAIN(tst_FormLayouts)
#include "tst_FormLayouts.moc"
