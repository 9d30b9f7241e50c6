/*
 * Checks that text in the program's dialogs and help pages keeps a contrast of at least 4.5 to 1
 * under a dark application palette. Dialogs are judged by their pixels: a form is filled, shown
 * and grabbed, and the text area of its enabled controls is measured in the picture. Help pages
 * are judged by the colours in their text formats, without drawing them. Both tests depend on
 * initTestCase, which sets the palette before they build a window and fills the shared document
 * and database, because controls without text are mostly passed over.
 */
#include "dialogs/frmCalibrate.h"
#include "dialogs/frmDataBase.h"
#include "dialogs/frmHyoujun.h"
#include "dialogs/frmLayout.h"
#include "dialogs/frmMusic.h"
#include "dialogs/frmRear.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "document/NewDocument.h"
#include "document/database/LabelDatabase.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "shell/HelpWindow.h"
#include "shell/frmAbout.h"
#include "shell/frmFilesel.h"
#include "support/MusicFixtures.h"
#include "support/ProgramForms.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <cmath>
#include <map>
#include <memory>

using namespace tavori;

namespace {

// A dark desktop scheme, as the GTK theme gives it under Adwaita:dark.
QPalette darkPalette()
{
    // The constructor takes window text, button, light, dark, mid, text, bright text, base and
    // window, in that order. Text fields thus stand on 2d2d2d and forms on 353535.
    QPalette p(QColor(0xFFFFFF), QColor(0x353535), QColor(0x505050), QColor(0x202020),
               QColor(0x2a2a2a), QColor(0xFFFFFF), QColor(0xFFFFFF), QColor(0x2d2d2d),
               QColor(0x353535));
    p.setColor(QPalette::ButtonText, QColor(0xFFFFFF));
    p.setColor(QPalette::Highlight, QColor(0x15539e));
    p.setColor(QPalette::HighlightedText, QColor(0xFFFFFF));
    p.setColor(QPalette::PlaceholderText, QColor(0x9a9a9a));
    p.setColor(QPalette::Link, QColor(0x8ab4f8));
    // The calls above set a role for all colour groups, so the greyed colours have to come after
    // them or they would be overwritten.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, QColor(0x919191));
    return p;
}

double luminance(QColor c)
{
    // Undoes the sRGB curve to get linear light. The three weights below add up to 1, so black
    // gives 0 and white gives 1.
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast ratio of two colours as the accessibility guidelines define it.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, two equal colours give 1, and white on the form colour 353535
    // gives about 12.3.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text of a control as drawn: the colour that covers most of the area
// is the background, and the text's strongest pixel is the one that stands
// out most from it.
double drawnContrast(const QImage& image, const QRect& area)
{
    // Pixels per colour; the mask drops the alpha byte, so that equal colours share one entry.
    std::map<QRgb, int> counts;
    // Clipped to the picture, because a control may reach past the form's edge and pixel() needs
    // valid coordinates.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    // An area wholly outside the picture gives 0, which fails the caller's limit instead of
    // passing unmeasured.
    if (counts.empty())
        return 0;
    QRgb back = counts.begin()->first;
    // back is always a key already in the map, so counts[back] inserts nothing during the loop. On
    // a tie the lower colour value stays.
    for (const auto& [rgb, n] : counts)
        if (n > counts[back])
            back = rgb;
    // Smoothed glyph edges are blends of text and background, so an average would understate the
    // text colour; the maximum finds the solid strokes. An area of one colour stays at 1 and fails
    // the limit.
    double best = 1;
    for (const auto& [rgb, n] : counts)
        best = std::max(best, contrast(QColor(back), QColor(rgb)));
    return best;
}

// Where the text of a control lies, in the form's coordinates; an empty
// rectangle for a control that shows no text.
QRect textArea(QWidget* w, QWidget* form)
{
    QRect local;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (!label->text().isEmpty())
            local = label->contentsRect();
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        // The style is asked for the contents part alone, so that the indicator and its tick are
        // not measured as text.
        QStyleOptionButton opt;
        opt.initFrom(box);
        opt.text = box->text();
        local = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(option);
        opt.text = option->text();
        local = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, option);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        // The inset keeps the button's border out, whose lines could otherwise stand out more than
        // the caption.
        if (!button->text().isEmpty())
            local = button->rect().adjusted(4, 4, -4, -4);
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (!line->text().isEmpty())
            local = line->rect().adjusted(3, 3, -3, -3);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Only the edit field counts; the arrow beside it would be taken for text.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        local = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                               QStyle::SC_ComboBoxEditField, combo);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        if (!edit->toPlainText().isEmpty())
            local = edit->viewport()->geometry();
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        if (!rich->toPlainText().isEmpty())
            local = rich->viewport()->geometry();
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        if (view->model() && view->model()->rowCount() > 0)
            local = view->viewport()->geometry();
    }
    if (local.isEmpty())
        return {};
    // Moved into the form's coordinates because the picture is taken of the whole form; w has to
    // be a descendant of form.
    return QRect(w->mapTo(form, local.topLeft()), local.size());
}

} // namespace

// On a dark desktop every form stays legible: the forms of a fixed colour
// keep the classic scheme's text colours, the others follow the desktop.
class tst_DarkDesktop : public QObject
{
    Q_OBJECT

    test::ProgramForms m_forms;
    // Filled in initTestCase and kept for the whole run, since the database and the sound files
    // are made after it.
    std::optional<test::TemporaryCurrentDir> m_dir;

    std::unique_ptr<QWidget> form(const QString& name)
    {
        // The music form has nothing to list until it has read files, so it is built here with two
        // tagged WAV files; the other forms come ready from m_forms.
        if (name != QLatin1String("frmMusic"))
            return m_forms.make(name);
        auto music = std::make_unique<frmMusic>(m_forms.music);
        const test::Tags album{{"ALBUM", "星の記憶"}, {"ARTIST", "夜空楽団"}};
        // Both files share album and artist and differ in title and track number.
        test::Tags one = album, two = album;
        one.insert({{"TITLE", "はじまり"}, {"TRACKNUMBER", "1"}});
        two.insert({{"TITLE", "①㈱髙﨑～"}, {"TRACKNUMBER", "2"}});
        test::writeWav(m_dir->filePath("1.wav"), 61, one);
        test::writeWav(m_dir->filePath("2.wav"), 205, two);
        music->readSources({m_dir->filePath("1.wav"), m_dir->filePath("2.wav")});
        return music;
    }

private slots:
    void initTestCase()
    {
        test::initFonts();
        // Set for the whole application before the tests build their forms, so that these start
        // out with the dark colours.
        QApplication::setPalette(darkPalette());
        m_dir.emplace();
        NewDocument(m_forms.doc, m_forms.state);
        m_forms.state.strCrLf = QStringLiteral("\r\n");
        m_forms.state.strFileMode = QStringLiteral("読込");
        // Sample texts for the edit boxes to show; textArea skips an empty one, and its colours
        // would go unchecked.
        m_forms.doc.strTitle = QStringLiteral("夜の歌");
        m_forms.doc.strIndex = QStringLiteral("1. 朝\r\n2. 昼");
        m_forms.doc.strRear = QStringLiteral("背の題");
        LabelDatabase::createEmpty(LabelDatabase::fileName());
        LabelDatabase db(LabelDatabase::fileName());
        // One record gives the database form a row to draw, as a list without rows is skipped too.
        db.addNew({QStringLiteral("棚の盤"), QStringLiteral("1. 棚"), QStringLiteral("棚")});
    }

    void everyTextIsLegible_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"frmTitle", "frmSong", "frmHyoujun", "frmRear", "frmLayout", "frmFilesel", "frmMusic",
              "frmAbout", "frmCalibrate", "frmDataBase"})
            QTest::newRow(name) << name;
    }
    void everyTextIsLegible()
    {
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> dlg = form(name);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        const QImage image = dlg->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int checked = 0;
        // The search goes through all levels and also returns inner widgets such as viewports;
        // those match no branch of textArea and drop out as empty.
        for (QWidget* w : dlg->findChildren<QWidget*>()) {
            // Controls that are switched off need not stand out.
            if (!w->isVisibleTo(dlg.get()) || !w->isEnabled())
                continue;
            const QRect area = textArea(w, dlg.get());
            if (area.isEmpty())
                continue;
            ++checked;
            const double ratio = drawnContrast(image, area);
            // 4.5 to 1 is the accessibility guidelines' minimum for text of normal size.
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1 (%2): contrast %3")
                                    .arg(w->objectName(),
                                         QString::fromLatin1(w->metaObject()->className()))
                                    .arg(ratio, 0, 'f', 2)));
        }
        // Guards against a pass with nothing measured, for instance if the controls were hidden or
        // empty.
        QVERIFY(checked >= 3);
    }

    // Every run of text of every help page against what it stands on: its
    // own background, its paragraph's, its table cell's, or the page's.
    void helpPagesAreLegible()
    {
        HelpWindow help;
        const QPalette palette = help.txtHelp->palette();
        int pages = 0, headers = 0;
        for (int i = 0; i < HelpWindow::topics().size(); ++i) {
            help.showTopic(i);
            QTextDocument* doc = help.txtHelp->document();
            ++pages;
            for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
                QTextCursor at(block);
                // Null when the block lies outside a table.
                QTextTable* table = at.currentTable();
                // A fragment is a run of text with one character format, so one pair of colours
                // holds for all of it.
                for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment f = it.fragment();
                    if (f.text().trimmed().isEmpty())
                        continue;
                    const QTextCharFormat cf = f.charFormat();
                    // A format without a brush sets no colour of its own, and the text is then
                    // drawn in the palette's text colour.
                    QColor fore = cf.foreground().style() != Qt::NoBrush
                                      ? cf.foreground().color()
                                      : palette.color(QPalette::Text);
                    // Backgrounds are tried from the outside in, each one found replacing the
                    // last: page, table cell, paragraph, then the run itself. A run with its own
                    // background inside a coloured cell is thus measured against its own.
                    QColor back = palette.color(QPalette::Base);
                    if (table) {
                        const QTextTableCellFormat cell =
                            table->cellAt(f.position()).format().toTableCellFormat();
                        if (cell.background().style() != Qt::NoBrush) {
                            back = cell.background().color();
                            ++headers;
                        }
                    }
                    if (block.blockFormat().background().style() != Qt::NoBrush)
                        back = block.blockFormat().background().color();
                    if (cf.background().style() != Qt::NoBrush)
                        back = cf.background().color();
                    const double ratio = contrast(fore, back);
                    QVERIFY2(ratio >= 4.5,
                             qPrintable(QStringLiteral("%1: 「%2」 %3 on %4, contrast %5")
                                            .arg(help.currentUrl().toString(), f.text(),
                                                 fore.name(), back.name())
                                            .arg(ratio, 0, 'f', 2)));
                }
            }
        }
        // Shows that the loops really met several pages and at least one coloured table cell, so
        // that an empty help text cannot pass.
        QVERIFY(pages > 5);
        QVERIFY(headers > 0);
    }
};

QTEST_MAIN(tst_DarkDesktop)
#include "tst_DarkDesktop.moc"
