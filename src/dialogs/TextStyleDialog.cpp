/*
 * Edits one styled text of the label: its font, size, colours and flags, and where the dialog has
 * them its wording and alignment. The fields to edit come in as member pointers, so the same code
 * serves different parts of the document, and a null pointer for an optional field drops that
 * part. Derived dialogs create the controls with the add functions, then need connectCommands and
 * load, which use those controls. Choosers change just the boxes and the sample; OK checks the
 * input and then copies both into the document.
 */
#include "dialogs/TextStyleDialog.h"

#include "dialogs/TextStyleSample.h"
#include "document/Numbers.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemColors.h"
#include "platform/TextBoxText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavori {

namespace {
// Controls other than the field labels stand on the window background colour;
// without this they would take the form's yellow.
void styleControl(QWidget* w)
{
    FormStyle::setBackColor(w, SystemColors::WindowBackground);
    FormStyle::setForeColor(w, SystemColors::WindowText);
}

// Enter on the button that has the focus presses it, as Space does. The
// button is not made a default one for this: Qt keeps the last such button as
// the default after the focus moves on, and Enter in a box would then press
// "取消" and drop what was typed.
class EnterPressesFocusedButton : public QObject
{
public:
    using QObject::QObject;
    // Handles a plain Enter and leaves other events to the button. Returning true after the click
    // consumes the key, so the dialog does not act on it as well.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; with
        // Shift, Ctrl or Alt held the key is left alone.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};
} // namespace

// Sets up the bare form only. The control pointers are filled in afterwards, so nothing here may
// touch them.
TextStyleDialog::TextStyleDialog(LabelDocument& doc, MessageBoxes& messages,
                                 CommonDialogBackend& choosers, const TextStyleFields& fields,
                                 const char* name, const QString& caption, int widthTwips,
                                 int heightTwips, QWidget* parent)
    : QDialog(parent), CMDialog1(choosers), m_doc(doc), m_messages(messages), m_fields(fields)
{
    FormStyle::setUpForm(this, name, caption, widthTwips, heightTwips, FormStyle::Yellow);
    FormStyle::setForeColor(this, SystemColors::WindowText);
}

QString TextStyleDialog::sizeBoxName()
{
    return QStringLiteral("ｻｲｽﾞ");
}

QLabel* TextStyleDialog::addLabel(const char* name, const QString& caption, QRect twips,
                                  qint32 backColor)
{
    return FormStyle::addLabel(this, name, caption, twips, backColor);
}

QLineEdit* TextStyleDialog::addTextBox(const char* name, QRect twips)
{
    auto* box = FormStyle::addControl<QLineEdit>(this, name, twips);
    styleControl(box);
    return box;
}

// The box made here is remembered as the one that load fills and okCommand reads, so a second call
// would take over that role. A dialog whose fields include a text must call this before load.
QPlainTextEdit* TextStyleDialog::addMultiLineBox(const char* name, QRect twips,
                                                 bool verticalScrollBar)
{
    auto* box = FormStyle::addControl<QPlainTextEdit>(this, name, twips);
    // Enter starts a new line; Tab still moves on to the next control.
    box->setTabChangesFocus(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
    styleControl(box);
    m_textBox = box;
    return box;
}

QPushButton* TextStyleDialog::addButton(const char* name, const QString& caption, QRect twips)
{
    auto* button = FormStyle::addControl<QPushButton>(this, name, caption, twips);
    // Only a dialog that names a default button lets Enter press one.
    button->setAutoDefault(false);
    // The filter is a child of the button it watches and is deleted with it.
    button->installEventFilter(new EnterPressesFocusedButton(button));
    styleControl(button);
    return button;
}

QCheckBox* TextStyleDialog::addCheckBox(const char* name, const QString& caption, QRect twips)
{
    auto* box = FormStyle::addControl<QCheckBox>(this, name, caption, twips);
    styleControl(box);
    return box;
}

// Adds an alignment choice. The group is created with the first one, so a dialog without alignment
// has none.
QRadioButton* TextStyleDialog::addOption(const char* name, const QString& caption, QRect twips)
{
    if (!grpAlign) {
        grpAlign = new QButtonGroup(this);
        grpAlign->setObjectName(QStringLiteral("grpAlign"));
        grpAlign->setExclusive(true);
    }
    auto* option = FormStyle::addControl<QRadioButton>(this, name, caption, twips);
    styleControl(option);
    // The id is the number of options already in the group: 0, 1, 2 in order of creation. Stored
    // alignments are looked up by this id and selectedAlignment returns 0 for left, 1 for centre
    // and 2 otherwise, so options must be added left, centre, right.
    grpAlign->addButton(option, grpAlign->buttons().size());
    return option;
}

// Places the sample but does not keep it; the caller has to store it in lblSample, which loading
// and the choosers use.
TextStyleSample* TextStyleDialog::addSample(QRect twips)
{
    auto* sample = new TextStyleSample(this);
    FormStyle::placeTwips(sample, twips.x(), twips.y(), twips.width(), twips.height());
    return sample;
}

// OK, cancel, font and colour buttons must exist by now; the background colour button is optional.
void TextStyleDialog::connectCommands()
{
    connect(cmdOK, &QPushButton::clicked, this, &TextStyleDialog::okCommand);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdModify, &QPushButton::clicked, this, &TextStyleDialog::fontCommand);
    connect(cmdColor, &QPushButton::clicked, this, [this] { colorCommand(false); });
    if (cmdBColor)
        connect(cmdBColor, &QPushButton::clicked, this, [this] { colorCommand(true); });
}

// Runs the load as a list of steps: sample, text, boxes, alignment, then those of the derived
// dialog. A step that returns false triggers the font fall-back, and loading goes on with the next
// step; the failed one is not repeated. The sample has to come before the boxes, because a
// fall-back there changes the font name that the boxes then show.
void TextStyleDialog::load(const QList<LoadStep>& ownSteps)
{
    const TextStyleFields f = m_fields;
    QList<LoadStep> steps = sampleLoadSteps();
    if (f.text) {
        steps << [this, f] {
            TextBoxText::set(m_textBox, m_doc.*f.text);
            return true;
        };
    }
    steps << boxLoadSteps();
    if (f.align) {
        steps << [this, f] {
            selectAlignment(m_doc.*f.align);
            return true;
        };
    }
    steps << ownSteps;
    for (const LoadStep& step : std::as_const(steps)) {
        if (!step())
            fontFallBack();
    }
}

// Replaces the font name in the sample and in the document itself. This happens during loading, so
// the document has the new name before OK is pressed.
void TextStyleDialog::fontFallBack()
{
    m_messages.show(
        QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。"),
        QStringLiteral("Font Error"), MsgIcon::None, MsgButtons::Ok);
    const QString fallBack = FontCatalog::defaultFontName();
    lblSample->adoptFontName(fallBack);
    m_doc.*m_fields.font = fallBack;
}

// Builds the steps that bring the sample in line with the document. Only the font name and size
// steps can report failure; the others return true.
QList<TextStyleDialog::LoadStep> TextStyleDialog::sampleLoadSteps()
{
    const TextStyleFields f = m_fields;
    QList<LoadStep> steps;
    steps << [this, f] {
        lblSample->setForeColor(m_doc.*f.color);
        return true;
    };
    if (f.backColor) {
        steps << [this, f] {
            lblSample->setBackColor(m_doc.*f.backColor);
            return true;
        };
    }
    steps << [this, f] { return lblSample->setFontName(m_doc.*f.font); } << [this, f] {
        return lblSample->setFontSize(float(m_doc.*f.size));
    } << [this, f] {
        lblSample->setFontBold(m_doc.*f.bold != 0);
        return true;
    } << [this, f] {
        lblSample->setFontItalic(m_doc.*f.italic != 0);
        return true;
    };
    return steps;
}

QList<TextStyleDialog::LoadStep> TextStyleDialog::boxLoadSteps()
{
    const TextStyleFields f = m_fields;
    // With flagOn at -1 only a stored -1 ticks the box, so a 1 leaves it empty; with another
    // flagOn value, anything but 0 ticks it.
    const auto ticked = [f](qint16 value) { return f.flagOn == -1 ? value == -1 : value != 0; };
    return {
        [this, f] {
            // The field as it is now: a fall-back made above shows here.
            txtFont->setText(m_doc.*f.font);
            return true;
        },
        [this, f] {
            txtSize->setText(QString::number(m_doc.*f.size));
            return true;
        },
        [this, f, ticked] {
            chkBold->setChecked(ticked(m_doc.*f.bold));
            return true;
        },
        [this, f, ticked] {
            chkItalic->setChecked(ticked(m_doc.*f.italic));
            return true;
        },
    };
}

// A stored value without a matching option, such as 3, leaves the selection as it is.
void TextStyleDialog::selectAlignment(qint16 value)
{
    QAbstractButton* option = grpAlign->button(value);
    if (option)
        option->setChecked(true);
}

// Right is the remainder: 2 also results when no option is chosen.
qint16 TextStyleDialog::selectedAlignment() const
{
    if (optL->isChecked())
        return 0;
    if (optC->isChecked())
        return 1;
    return 2;
}

void TextStyleDialog::reportBadNumber(QLineEdit* box, const QString& boxName,
                                      const QString& problem)
{
    m_messages.show(boxName + QStringLiteral(": ") + problem, QString(), MsgIcon::Exclamation,
                    MsgButtons::Ok);
    box->setFocus();
    box->selectAll();
}

// Reads the size to start the font chooser with. Fractions are allowed here, such as 10.5, unlike
// the qint16 the document keeps. An empty result means that the user has already been told why.
std::optional<float> TextStyleDialog::sizeForChooser()
{
    const QString text = txtSize->text();
    const std::optional<double> value = parseTypedNumber(text);
    if (!value) {
        reportBadNumber(txtSize, sizeBoxName(), notANumber(text));
        return std::nullopt;
    }
    const float size = float(*value);
    if (!FontCatalog::isValidSize(size)) {
        reportBadNumber(txtSize, sizeBoxName(),
                        QStringLiteral("「%1」は文字の大きさにできません。0より大きく2048以下の"
                                       "数値を入れてください。")
                            .arg(text));
        return std::nullopt;
    }
    return size;
}

// Reads the size as the document stores it. Parsing comes first just to pick the message: text
// that is no number gets one, while a number that does not convert to qint16 or is no valid size
// gets the other.
std::optional<qint16> TextStyleDialog::sizeForStoring()
{
    const QString text = txtSize->text();
    if (!parseTypedNumber(text)) {
        reportBadNumber(txtSize, sizeBoxName(), notANumber(text));
        return std::nullopt;
    }
    const std::optional<qint16> size = textToInt16(text);
    if (!size || !FontCatalog::isValidSize(*size)) {
        reportBadNumber(
            txtSize, sizeBoxName(),
            QStringLiteral(
                "「%1」は文字の大きさにできません。1から2048までの数値を入れてください。")
                .arg(text));
        return std::nullopt;
    }
    return size;
}

// The value stored for a ticked box is the one the fields prescribe, so each part of the document
// keeps its own convention; an empty box stores 0.
qint16 TextStyleDialog::flagOf(const QCheckBox* box) const
{
    return box->isChecked() ? m_fields.flagOn : qint16(0);
}

// Passes the boxes through the shared font chooser and back. A size that cannot be used stops it
// before the chooser opens. The result goes to the boxes and the sample; the document waits for
// OK.
void TextStyleDialog::fontCommand()
{
    const std::optional<float> size = sizeForChooser();
    if (!size)
        return;
    CMDialog1.Flags = 6;
    CMDialog1.FontName = txtFont->text();
    CMDialog1.FontSize = *size;
    CMDialog1.FontBold = chkBold->isChecked();
    CMDialog1.FontItalic = chkItalic->isChecked();
    // A cancel leaves the members as given, so what follows brings the boxes
    // and the sample in line with what the boxes held.
    CMDialog1.setAction(CommonDialog::Font);
    txtFont->setText(CMDialog1.FontName);
    txtSize->setText(formatSingle(CMDialog1.FontSize));
    chkBold->setChecked(CMDialog1.FontBold);
    chkItalic->setChecked(CMDialog1.FontItalic);
    // A name typed into the box that names no installed font is drawn in the
    // toolkit's substitute face; nothing reads the sample's name back.
    lblSample->adoptFontName(CMDialog1.FontName);
    lblSample->setFontSize(CMDialog1.FontSize);
    lblSample->setFontBold(CMDialog1.FontBold);
    lblSample->setFontItalic(CMDialog1.FontItalic);
}

// Colours have no box, so the sample holds the current choice: the chooser starts from it, the
// result returns to it, and okCommand reads it from there.
void TextStyleDialog::colorCommand(bool background)
{
    CMDialog1.ColorValue = background ? lblSample->backColor() : lblSample->foreColor();
    CMDialog1.Flags = 5;
    CMDialog1.setAction(CommonDialog::Color);
    if (background)
        lblSample->setBackColor(CMDialog1.ColorValue);
    else
        lblSample->setForeColor(CMDialog1.ColorValue);
}

void TextStyleDialog::okCommand()
{
    // Everything is checked before anything is written, so that a box the user
    // must correct leaves the document as it was.
    const std::optional<qint16> size = sizeForStoring();
    // A refused size skips the derived dialog's own checks, so the user gets one message at a
    // time. Either failure keeps the dialog open.
    if (!size || !readOwnBoxes())
        return;
    const TextStyleFields f = m_fields;
    m_doc.*f.font = txtFont->text();
    m_doc.*f.size = *size;
    m_doc.*f.color = lblSample->foreColor();
    if (f.backColor)
        m_doc.*f.backColor = lblSample->backColor();
    m_doc.*f.bold = flagOf(chkBold);
    m_doc.*f.italic = flagOf(chkItalic);
    if (f.text)
        m_doc.*f.text = TextBoxText::get(m_textBox);
    if (f.align)
        m_doc.*f.align = selectedAlignment();
    // The derived dialog writes its fields after the shared ones and before accept closes the
    // dialog; readOwnBoxes has already approved them.
    storeOwnFields();
    accept();
}

} // namespace tavori
