#pragma once

#include <QQueue>
#include <QStringList>
#include <functional>

class QDialog;

namespace tavori {

// Every modal dialog of the program is run through this seam: exec() in the
// program, a script in tests, so that each dialog flow runs without a person.
class ModalRunner
{
public:
    virtual ~ModalRunner() = default;
    // Shows the dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int runModal(QDialog& dialog) = 0;
};

class ExecModalRunner : public ModalRunner
{
public:
    int runModal(QDialog& dialog) override;
};

// Plays one queued step per dialog: the step acts on the dialog as a person
// would (types, clicks cmdOK or cmdNG). With no step queued the dialog is
// closed by its close box. The objectName of every dialog run is recorded.
class ScriptedModalRunner : public ModalRunner
{
public:
    using Step = std::function<void(QDialog&)>;
    int runModal(QDialog& dialog) override;

    QQueue<Step> steps;
    QStringList ran;
};

} // namespace tavori
