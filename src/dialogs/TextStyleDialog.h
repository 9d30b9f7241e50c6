#pragma once

#include "document/LabelDocument.h"
#include "platform/CommonDialog.h"
#include "platform/FormStyle.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tavori {

class MessageBoxes;
class TextStyleSample;

// The document fields of one text style: the title's, the index's or the
// standard text's.
struct TextStyleFields
{
    QString LabelDocument::*text; // nullptr: the dialog edits no text of its own
    QString LabelDocument::*font;
    qint16 LabelDocument::*size;
    qint16 LabelDocument::*bold;
    qint16 LabelDocument::*italic;
    qint32 LabelDocument::*color;
    qint32 LabelDocument::*backColor; // nullptr: the sample keeps the window background
    // What a ticked check box stores: -1 for the title, 1 for the others. The
    // title's check boxes are ticked at load only for -1, the others for any
    // value but 0.
    qint16 flagOn;
    qint16 LabelDocument::*align; // nullptr: no alignment options
};

// What the title, index and standard text dialogs share: the sample, the font
// command, the colour commands, the load fall-back, OK and Cancel. Each dialog
// builds its own controls with the helpers below, then runs its load steps.
class TextStyleDialog : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* txtFont = nullptr;
    QLineEdit* txtSize = nullptr;
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkItalic = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdColor = nullptr;  // the text colour
    QPushButton* cmdBColor = nullptr; // the background colour, the title only
    QPushButton* cmdNG = nullptr;
    // The alignment options of the title and the index, one exclusive group in
    // which none is selected until the load selects one.
    QRadioButton* optL = nullptr;
    QRadioButton* optC = nullptr;
    QRadioButton* optR = nullptr;
    QButtonGroup* grpAlign = nullptr;
    TextStyleSample* lblSample = nullptr;
    // This dialog's own chooser object; CancelError stays off.
    CommonDialog CMDialog1;

    // The names the number messages give the boxes.
    static QString sizeBoxName();

protected:
    TextStyleDialog(LabelDocument& doc, MessageBoxes& messages, CommonDialogBackend& choosers,
                    const TextStyleFields& fields, const char* name, const QString& caption,
                    int widthTwips, int heightTwips, QWidget* parent);

    QLabel* addLabel(const char* name, const QString& caption, QRect twips,
                     qint32 backColor = FormStyle::LightYellow);
    QLineEdit* addTextBox(const char* name, QRect twips);
    // The box of the text the dialog edits, the one the text field names.
    QPlainTextEdit* addMultiLineBox(const char* name, QRect twips, bool verticalScrollBar);
    QPushButton* addButton(const char* name, const QString& caption, QRect twips);
    QCheckBox* addCheckBox(const char* name, const QString& caption, QRect twips);
    QRadioButton* addOption(const char* name, const QString& caption, QRect twips);
    TextStyleSample* addSample(QRect twips);
    // Binds the buttons to their commands once every control is built.
    void connectCommands();

    // A load step returns false when it failed; the trap then runs the font
    // fall-back and loading goes on with the next step.
    using LoadStep = std::function<bool()>;
    // The load steps in their order: the sample, the text box, the font and
    // size boxes and check boxes, the alignment, then the steps of the
    // controls only this dialog has.
    void load(const QList<LoadStep>& ownSteps);

    // Reads and checks the boxes only this dialog has; false keeps the dialog open.
    virtual bool readOwnBoxes() { return true; }
    // Writes the fields only this dialog has, after the others.
    virtual void storeOwnFields() {}

    // Tells the user what is wrong with the text of a box and puts the cursor
    // there, so that the dialog can stay open for the correction.
    void reportBadNumber(QLineEdit* box, const QString& boxName, const QString& problem);

    LabelDocument& m_doc;
    MessageBoxes& m_messages;

private:
    // Sample colours, font name, size, bold and italic from the fields.
    QList<LoadStep> sampleLoadSteps();
    // The font box, size box and both check boxes from the fields.
    QList<LoadStep> boxLoadSteps();
    // 0 selects optL, 1 optC, 2 optR, anything else none.
    void selectAlignment(qint16 value);
    // 0 if optL is selected, else 1 if optC, else 2.
    qint16 selectedAlignment() const;

    void fontCommand();
    void colorCommand(bool background);
    void okCommand();
    void fontFallBack();
    std::optional<float> sizeForChooser();
    std::optional<qint16> sizeForStoring();
    qint16 flagOf(const QCheckBox* box) const;

    TextStyleFields m_fields;
    QPlainTextEdit* m_textBox = nullptr;
};

} // namespace tavori
