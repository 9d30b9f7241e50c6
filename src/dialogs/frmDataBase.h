#pragma once

#include "document/LabelDocument.h"
#include "document/database/LabelDatabase.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QToolButton;

namespace tavori {

class MessageBoxes;

// The database dialog: shown beside the main window, it keeps one current
// record of the label database, finds records by their title (or track list)
// and moves the title, index and spine title between the record and the label.
class frmDataBase : public QDialog
{
    Q_OBJECT
public:
    // Opens the label database of the current directory (asking to create it
    // when it is missing). showSide redraws the main window after a load.
    // options: how the database waits for another program's lock.
    frmDataBase(LabelDocument& doc, MessageBoxes& messages, std::function<void()> showSide,
                QWidget* parent = nullptr, const DatabaseOptions& options = {});
    ~frmDataBase() override;

    // False when no database could be opened; every button then does nothing,
    // unless the database was only held by another program for the moment:
    // then each command tries to open it again first.
    bool hasDatabase() const { return m_db != nullptr; }
    bool waitsForDatabase() const { return !m_db && m_retry; }
    LabelDatabase* database() const { return m_db.get(); }

    // Runs what the add and load buttons do to the label as one step of the
    // label's history, under the name given; without a runner they just run.
    using StepRunner = std::function<void(const QString&, const std::function<void()>&)>;
    void setStepRunner(StepRunner runner) { m_runStep = std::move(runner); }

    QLabel* Label1;
    QPlainTextEdit* Text1; // the title of the current record
    QWidget* DataLabel;    // the record navigator
    QLabel* Label2;
    QLineEdit* Text2; // the search text
    QPushButton* Command5;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    // Beside the specified controls: the search also looks in the track lists,
    // a record found says where the text was (and a search that finds none
    // says so), and the current record's place among them all ("3 / 120").
    QCheckBox* chkIndex;
    QLabel* lblMatch;
    QLabel* lblPosition;

    // Whether the search index of the file is still being built, a step at a
    // time while the dialog is open (searches meanwhile read every record).
    bool buildsIndex() const { return m_indexTimer.isActive(); }

public slots:
    void Command5_Click(); // find the first match
    void Command1_Click(); // find the next match
    void Command2_Click(); // add the label
    void Command3_Click(); // load the current record into the label
    void Command4_Click(); // delete the current record

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    QToolButton* navigatorButton(const char* name, const QString& text, const QString& tip);
    // Runs one step against the database; a failure is told, nothing more.
    void guarded(const std::function<void(LabelDatabase&)>& step);
    // The bound title: an edit goes to its record before another one becomes
    // current and when the dialog closes.
    // False when it could not be written: the edit is kept and the command
    // goes no further.
    bool writeBackTitle();
    void openDatabase();
    // True when a database is open, opening it again first if it was held.
    bool ensureDatabase();
    void showCurrent();
    void move(void (LabelDatabase::*step)());
    void find(bool (LabelDatabase::*search)(const QString&, SearchFields));
    void showMatch(const QString& text);
    void startIndexBuild();
    void indexStep();
    void stopIndexBuild();
    void labelStep(const QString& name, const std::function<void()>& body);

    LabelDocument& m_doc;
    MessageBoxes& m_messages;
    std::function<void()> m_showSide;
    StepRunner m_runStep;
    DatabaseOptions m_options;
    std::unique_ptr<LabelDatabase> m_db;
    QTimer m_indexTimer;
    QPointer<QProgressDialog> m_indexProgress;
    bool m_retry = false;
    bool m_told = false; // the command running has told a failure
};

} // namespace tavori
