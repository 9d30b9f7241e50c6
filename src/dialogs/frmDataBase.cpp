/*
 * Browses and edits a label database beside the main window. A command first lets ensureDatabase
 * open a database that was held, then writes an edited title back, runs its work through guarded
 * and calls showCurrent to fill the boxes from the record that is now current. Deleting skips the
 * write back, and loading fills the label instead of the boxes. The commands share m_db, the
 * modified flag of Text1 and m_told, which limits a command to one failure message. Meanwhile a
 * zero-interval timer builds the search index in steps between the user's actions.
 */
#include "dialogs/frmDataBase.h"

#include "platform/FormStyle.h"
#include "platform/MessageBoxes.h"
#include "platform/Metrics.h"
#include "platform/TextBoxText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>

namespace tavori {

namespace {
template <typename W> W* make(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Auto-default is off because QDialog would otherwise let Enter press one of these buttons while
// the user types in the search box.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& twips)
{
    auto* b = FormStyle::addControl<QPushButton>(parent, name, caption, twips);
    b->setAutoDefault(false);
    return b;
}

// The wait cursor while the database may keep the program waiting.
class BusyCursor
{
public:
    // Qt keeps override cursors on a stack, so these objects may nest; each push needs exactly one
    // pop, which is why copying is deleted.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// The order matters: the options are adjusted before the database opens, and the controls exist
// before openDatabase, which writes to Text1 and the two result labels.
frmDataBase::frmDataBase(LabelDocument& doc, MessageBoxes& messages, std::function<void()> showSide,
                         QWidget* parent, const DatabaseOptions& options)
    : QDialog(parent), m_doc(doc), m_messages(messages), m_showSide(std::move(showSide)),
      m_options(options)
{
    // The dialog builds a file's search index a step at a time, so that it
    // never keeps the user waiting for it.
    m_options.indexWhileOpening = false;
    m_options.progress = {};
    // With an interval of 0 the timer fires whenever the event loop has handled its pending
    // events, so clicks and typing get their turn between two index steps.
    m_indexTimer.setInterval(0);
    connect(&m_indexTimer, &QTimer::timeout, this, &frmDataBase::indexStep);
    // Wider than its first design by the column of the track list search.
    FormStyle::setUpForm(this, "frmDataBase", QStringLiteral("データベース操作"), 8010, 1815,
                         std::nullopt);
    setModal(false);

    Label1 = FormStyle::addLabel(this, "Label1", QStringLiteral("タイトル:"), {120, 120, 735, 255},
                                 std::nullopt);

    Text1 = FormStyle::addControl<QPlainTextEdit>(this, "Text1", {960, 120, 5175, 495});
    Text1->setTabChangesFocus(true);

    auto* navigator = FormStyle::addControl<QFrame>(this, "DataLabel", {960, 720, 5175, 285});
    navigator->setFrameShape(QFrame::Box);
    navigator->setFrameShadow(QFrame::Sunken);
    // Must be set, with its frame, before the first navigatorButton call, which uses DataLabel as
    // parent and measures its frame width.
    DataLabel = navigator;
    auto* row = new QHBoxLayout(DataLabel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* first =
        navigatorButton("DataLabelFirst", QStringLiteral("|◀"), QStringLiteral("最初のレコード"));
    auto* previous =
        navigatorButton("DataLabelPrevious", QStringLiteral("◀"), QStringLiteral("前のレコード"));
    auto* next =
        navigatorButton("DataLabelNext", QStringLiteral("▶"), QStringLiteral("次のレコード"));
    auto* last =
        navigatorButton("DataLabelLast", QStringLiteral("▶|"), QStringLiteral("最後のレコード"));
    auto* caption = make<QLabel>(DataLabel, "DataLabelCaption");
    caption->setText(LabelDatabase::chosenCaption());
    caption->setAlignment(Qt::AlignCenter);
    row->addWidget(first);
    row->addWidget(previous);
    row->addWidget(caption, 1);
    row->addWidget(next);
    row->addWidget(last);
    connect(first, &QToolButton::clicked, this, [this] { move(&LabelDatabase::moveFirst); });
    connect(previous, &QToolButton::clicked, this, [this] { move(&LabelDatabase::movePrevious); });
    connect(next, &QToolButton::clicked, this, [this] { move(&LabelDatabase::moveNext); });
    connect(last, &QToolButton::clicked, this, [this] { move(&LabelDatabase::moveLast); });

    Label2 = FormStyle::addLabel(this, "Label2", QStringLiteral("検索文字 ="),
                                 {120, 1080, 1095, 255}, std::nullopt);

    Text2 = FormStyle::addControl<QLineEdit>(this, "Text2", {1320, 1080, 2055, 270});

    Command5 = button(this, "Command5", QStringLiteral("検索開始"), {3600, 1080, 1215, 255});
    Command1 = button(this, "Command1", QStringLiteral("次を検索"), {4920, 1080, 1215, 255});
    Command2 = button(this, "Command2", QStringLiteral("データベース追加"), {120, 1440, 1935, 255});
    Command3 =
        button(this, "Command3", QStringLiteral("データベース読込"), {2160, 1440, 1935, 255});
    Command4 =
        button(this, "Command4", QStringLiteral("データベース削除"), {4200, 1440, 1935, 255});
    chkIndex = FormStyle::addControl<QCheckBox>(this, "chkIndex", QStringLiteral("曲目も検索"),
                                                {6240, 1080, 1695, 255});
    lblMatch =
        FormStyle::addLabel(this, "lblMatch", QString(), {6240, 120, 1695, 885}, std::nullopt);
    lblMatch->setWordWrap(true);
    lblPosition =
        FormStyle::addLabel(this, "lblPosition", QString(), {6240, 1440, 1695, 255}, std::nullopt);
    lblPosition->setAlignment(Qt::AlignCenter);
    connect(Command5, &QPushButton::clicked, this, &frmDataBase::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &frmDataBase::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDataBase::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmDataBase::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmDataBase::Command4_Click);

    openDatabase();
}

// Runs from the constructor and again from ensureDatabase while m_db is null. openChosen reports
// through m_retry whether a later command should try again. Without a database the title box is
// disabled, guarded skips its step and showCurrent leaves the boxes empty.
void frmDataBase::openDatabase()
{
    {
        const BusyCursor busy;
        m_db = LabelDatabase::openChosen(m_messages, m_options, &m_retry);
    }
    Text1->setEnabled(hasDatabase());
    guarded([](LabelDatabase& db) { db.moveFirst(); });
    showCurrent();
    startIndexBuild();
}

void frmDataBase::startIndexBuild()
{
    // An index that is already there needs no build, and without a database the timer would have
    // nothing to work on.
    if (!m_db || m_db->hasSearchIndex())
        return;
    m_indexTimer.start();
}

// Slot of the timer: does one step of the build and then updates the progress. The timer repeats
// it until buildIndexStep gives false, a step fails or the user cancels.
void frmDataBase::indexStep()
{
    if (!m_db) {
        stopIndexBuild();
        return;
    }
    qint64 done = 0, total = 0;
    bool more = false;
    try {
        more = m_db->buildIndexStep(&done, &total);
    } catch (const LabelDatabaseError&) {
        // The index is only a help: without it the file is searched record by
        // record, and the next open tries again.
        more = false;
    }
    if (!more) {
        stopIndexBuild();
        return;
    }
    // Created only after a step that left more to do, so an index finished in one step never
    // brings up the progress dialog.
    if (!m_indexProgress) {
        // Searches go on meanwhile; the build can be stopped, and goes on
        // from where it stopped the next time the database is opened.
        m_indexProgress = new QProgressDialog(
            QStringLiteral(
                "検索用の索引を作成しています…\nその間の検索は、索引を使わずに行います。"),
            QStringLiteral("中止"), 0, 1000, this);
        m_indexProgress->setWindowTitle(QStringLiteral("データベース操作"));
        m_indexProgress->setWindowModality(Qt::NonModal);
        m_indexProgress->setMinimumDuration(500);
        // By default the dialog resets and hides itself once its value reaches the maximum. Here
        // stopIndexBuild decides the end, as the value can reach 1000 while steps are still due.
        m_indexProgress->setAutoClose(false);
        m_indexProgress->setAutoReset(false);
        connect(m_indexProgress, &QProgressDialog::canceled, this, &frmDataBase::stopIndexBuild);
        m_indexProgress->setValue(0);
    }
    // A server tells no progress: the bar then only shows that it works.
    if (total <= 0)
        m_indexProgress->setRange(0, 0);
    // Progress is scaled to thousandths, so done 30 of total 120 gives 250. A done count beyond
    // the total is cut to it and shows 1000, and the 64-bit product is narrowed only after the
    // division.
    m_indexProgress->setValue(total > 0 ? int(std::min<qint64>(done, total) * 1000 / total) : 0);
}

// Serves the finished, failed and cancelled build as well as closing, and may be called
// repeatedly. The timer is asked before it is stopped, because its running state tells whether the
// database has a build to stop.
void frmDataBase::stopIndexBuild()
{
    if (m_db && m_indexTimer.isActive())
        m_db->stopIndexBuild();
    m_indexTimer.stop();
    if (m_indexProgress)
        m_indexProgress->deleteLater();
    m_indexProgress = nullptr;
}

// Called first by each command. Clearing m_told here gives the command its one failure message,
// including one from the reopening that may follow.
bool frmDataBase::ensureDatabase()
{
    m_told = false;
    if (!m_db && m_retry)
        openDatabase();
    return m_db != nullptr;
}

// The controls and m_db still exist at this point, so a title edit left over can be stored. After
// done() has written it, the modified flag is clear and the second call does nothing.
frmDataBase::~frmDataBase()
{
    stopIndexBuild();
    writeBackTitle();
}

QToolButton* frmDataBase::navigatorButton(const char* name, const QString& text, const QString& tip)
{
    auto* b = make<QToolButton>(DataLabel, name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(false);
    // The buttons fill the height inside the navigator's frame line.
    const int side =
        Metrics::twipsToPixels(285) - 2 * static_cast<QFrame*>(DataLabel)->frameWidth();
    b->setFixedSize(int(side * 1.3), side);
    return b;
}

// Without a database the step is not run at all, so callers give their result variables a "nothing
// happened" value beforehand. Only LabelDatabaseError is caught; other exceptions pass on to the
// caller. A step that throws midway skips the rest of its lambda.
void frmDataBase::guarded(const std::function<void(LabelDatabase&)>& step)
{
    if (!m_db)
        return;
    QString failure;
    {
        // A statement may wait for another program's write to end.
        const BusyCursor busy;
        try {
            step(*m_db);
        } catch (const LabelDatabaseError& e) {
            failure = e.message();
        }
    }
    // One command tells one failure: the steps after it would only say the
    // same again.
    if (!failure.isNull() && !m_told) {
        m_told = true;
        m_messages.show(failure, QString(), MsgIcon::Exclamation);
    }
}

bool frmDataBase::writeBackTitle()
{
    if (!Text1->document()->isModified())
        return true;
    // Cleared before the write, so that a nested call would find nothing to store; a failed write
    // sets it again below.
    Text1->document()->setModified(false);
    const QString title = TextBoxText::get(Text1);
    bool written = false;
    guarded([&](LabelDatabase& db) {
        db.setCurrentTitle(title);
        // Reached only when setCurrentTitle did not throw, which is how the outcome gets out of
        // guarded.
        written = true;
    });
    // An edit that could not be stored stays in the box, to be written with
    // the next command.
    if (!written && m_db)
        Text1->document()->setModified(true);
    // Without a database there is no record to write to, and the caller is not held back.
    return written || !m_db;
}

// Overwrites the title box, so a pending edit must have been written back or given up before. It
// also clears lblMatch, which is why find sets its message only after this call.
void frmDataBase::showCurrent()
{
    std::optional<LabelRecord> record;
    std::optional<std::pair<qint64, qint64>> place;
    guarded([&](LabelDatabase& db) {
        record = db.currentRecord();
        // The place is asked only for a record that exists; otherwise both stay empty and the
        // boxes are blanked.
        if (record)
            place = db.position();
    });
    TextBoxText::set(Text1, record ? record->Title : QString());
    lblMatch->clear();
    lblPosition->setText(place ? QStringLiteral("%1 / %2").arg(place->first).arg(place->second)
                               : QString());
    // Filling the box is no edit by the user. With the flag set, the next command would write the
    // title back to the record for nothing.
    Text1->document()->setModified(false);
}

// Takes the navigation as a member pointer, so that the four buttons share the same order: open,
// store the edited title, move, show. A title that cannot be stored stops the move, as moving on
// would lose it.
void frmDataBase::move(void (LabelDatabase::*step)())
{
    if (!ensureDatabase())
        return;
    if (!writeBackTitle())
        return;
    guarded([&](LabelDatabase& db) { (db.*step)(); });
    showCurrent();
}

void frmDataBase::Command5_Click()
{
    find(&LabelDatabase::findFirst);
}

void frmDataBase::Command1_Click()
{
    find(&LabelDatabase::findNext);
}

void frmDataBase::find(bool (LabelDatabase::*search)(const QString&, SearchFields))
{
    if (!ensureDatabase())
        return;
    const QString text = Text2->text();
    const SearchFields fields =
        chkIndex->isChecked() ? SearchFields::TitleOrIndex : SearchFields::Title;
    if (!writeBackTitle())
        return;
    bool found = false;
    bool after = false;
    bool searched = false;
    guarded([&](LabelDatabase& db) {
        // Noted before the search runs. Only a "find next" that starts from a current record can
        // say that nothing comes later; otherwise the message is that the text was not found.
        after = search == &LabelDatabase::findNext && db.hasCurrent();
        found = (db.*search)(text, fields);
        searched = true;
    });
    // A search that finds nothing leaves the record where it was, and says so.
    showCurrent();
    // The search failed and guarded has dealt with the message, so a "not found" text would be
    // wrong.
    if (!searched)
        return;
    if (!found)
        lblMatch->setText(after ? QStringLiteral("「%1」はこれより後にありません。").arg(text)
                                : QStringLiteral("「%1」は見つかりません。").arg(text));
    else if (fields == SearchFields::TitleOrIndex)
        showMatch(text);
}

// Tells where a search over title and track list hit. The title is looked at first, so a text
// found in both is reported as a title match.
void frmDataBase::showMatch(const QString& text)
{
    std::optional<LabelRecord> record;
    guarded([&](LabelDatabase& db) { record = db.currentRecord(); });
    if (!record)
        return;
    if (containsText(record->Title, text)) {
        lblMatch->setText(QStringLiteral("タイトルで一致"));
        return;
    }
    // The line of the track list that holds the text, when it lies on one.
    QString line;
    for (const QString& l : record->Index.split(QStringLiteral("\r\n"))) {
        if (containsText(l, text)) {
            line = l;
            break;
        }
    }
    // A text that runs across a line break lies on no single line; then the label names the track
    // list without quoting a line.
    lblMatch->setText(line.isEmpty() ? QStringLiteral("曲目で一致")
                                     : QStringLiteral("曲目で一致:\n") + line);
}

// The runner has to call body before it returns, because the body of Command3_Click refers to that
// function's local record.
void frmDataBase::labelStep(const QString& name, const std::function<void()>& body)
{
    if (m_runStep)
        m_runStep(name, body);
    else
        body();
}

void frmDataBase::Command2_Click()
{
    if (!ensureDatabase())
        return;
    if (!writeBackTitle())
        return;
    // The record stays in the database whatever the history does: the step
    // is the label's own change, the placeholders for its empty texts, and is
    // named for that.
    labelStep(QStringLiteral("空欄を既定の文字で埋める"), [this] {
        // The placeholders go into the label as well, so that what is stored
        // and what is being edited stay the same; when the record cannot be
        // stored the label stays as it was.
        const LabelDocument before = m_doc;
        if (m_doc.strTitle.isEmpty())
            m_doc.strTitle = QStringLiteral("No Title");
        if (m_doc.strIndex.isEmpty())
            m_doc.strIndex = QStringLiteral("No Index");
        if (m_doc.strRear.isEmpty())
            m_doc.strRear = QStringLiteral("No Rear Title");
        const LabelRecord record{m_doc.strTitle, m_doc.strIndex, m_doc.strRear};
        bool added = false;
        guarded([&](LabelDatabase& db) {
            db.addNew(record);
            added = true;
        });
        // The copy taken above brings back the empty texts. For example, a label without a spine
        // title does not keep "No Rear Title" when the record was not added.
        if (!added)
            m_doc = before;
    });
    showCurrent();
}

void frmDataBase::Command3_Click()
{
    if (!ensureDatabase())
        return;
    // Stored first, so that the record read next already carries the title typed in the box.
    if (!writeBackTitle())
        return;
    std::optional<LabelRecord> record;
    guarded([&](LabelDatabase& db) { record = db.currentRecord(); });
    // Leaves before labelStep, so that having no current record adds no step to the history.
    if (!record)
        return;
    labelStep(QStringLiteral("データベースから読込"), [&] {
        m_doc.strTitle = record->Title;
        m_doc.strIndex = record->Index;
        m_doc.strRear = record->Rear;
        if (m_showSide)
            m_showSide();
    });
}

// A pending title edit is not written first, since its record is to be deleted; showCurrent then
// refills the box and clears the modified flag. The check, the deletion and the move share one
// guarded step, so a failed deletion does not move to the first record.
void frmDataBase::Command4_Click()
{
    if (!ensureDatabase())
        return;
    guarded([](LabelDatabase& db) {
        if (!db.hasCurrent())
            return;
        db.deleteCurrent();
        db.moveFirst();
    });
    showCurrent();
}

void frmDataBase::closeEvent(QCloseEvent* event)
{
    writeBackTitle();
    // For a visible dialog QDialog's handler calls reject, which leads to done below; its write
    // back then finds the modified flag already clear if the title was stored here.
    QDialog::closeEvent(event);
}

void frmDataBase::done(int result)
{
    stopIndexBuild();
    writeBackTitle();
    QDialog::done(result);
}

} // namespace tavori
