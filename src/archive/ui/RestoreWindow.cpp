/*
 * Runs a data restore once its small dialog is first shown. It asks for a zip backup, asks for
 * confirmation when started from the menu, hands the file to Restorer under the program's waiting
 * window, and reports the outcome. The dialog closes as accepted only after a successful restore;
 * every other path rejects it.
 */
#include "archive/ui/RestoreWindow.h"

#include "archive/Archiver.h"
#include "archive/Restorer.h"
#include "common/FailureText.h"
#include "common/LongWork.h"
#include "common/Prompter.h"

namespace ulk {

RestoreWindow::RestoreWindow(const QString &programDirectory, QWidget *parent)
    : QDialog(parent), m_dir(programDirectory)
{
    setObjectName(QStringLiteral("FrmDearch_new"));
    setFixedSize(320, 60);
}

void RestoreWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later show of the dialog does not start a second restore.
    if (m_started)
        return;
    m_started = true;
    // Queued, so run starts from the event loop after the show has finished rather than inside
    // showEvent.
    QMetaObject::invokeMethod(this, &RestoreWindow::run, Qt::QueuedConnection);
}

void RestoreWindow::run()
{
    const QString failure = QStringLiteral("Vyskytla sa chyba pri obnove dát");
    FileRequest request;
    request.title = QStringLiteral("Súbor pre obnovu dát");
    request.fileName = Archiver::offeredName();
    request.filters = {QStringLiteral("záloha (*.zip)")};
    request.filterIndex = 0;
    request.mustExist = true;
    // The dialog hides before the file prompt, so only the prompt and the messages after it are
    // seen.
    hide();
    const std::optional<QString> chosen = prompter().openFile(request);
    // A cancelled choice is reported with the general failure text.
    if (!chosen) {
        tell(failure, QString(), PromptIcon::Exclamation);
        done(QDialog::Rejected);
        return;
    }
    const QString source = chosen->trimmed();
    // Only a start from the menu asks before overwriting; the same flag also goes to Restorer.
    const bool fromMenu = m_mode == QLatin1String("MENU");
    if (fromMenu
        && ask(QStringLiteral("UPOZORNENIE !!") + QStringLiteral("\r\n\r\n")
                   + QStringLiteral("Momentálny obsah dát bude premazaný !!!"),
               QString(), PromptIcon::Information, PromptButtons::YesNo)
               != PromptAnswer::Yes) {
        done(QDialog::Rejected);
        return;
    }

    QString why;
    Restorer::Outcome outcome = Restorer::Outcome::Failed;
    {
        // The program's waiting window shows the unpacking and the check.
        const LongWork::Action restoring(QStringLiteral("Obnova archivovaných dát"), QString());
        outcome = Restorer::restore(m_dir, source, fromMenu, &why);
    }
    // The block has ended the action's lifetime before any message below is shown.
    switch (outcome) {
    case Restorer::Outcome::Restored:
        tell(QStringLiteral("Obnova dát bola úspešne ukončená"), QString(), PromptIcon::Information);
        break;
    // Skipped shows no message and rejects the dialog.
    case Restorer::Outcome::Skipped: break;
    case Restorer::Outcome::NoDatabase:
        tell(QStringLiteral("Obnova dát nebola úspešná, chybný arch_ulk.zip"), QString(), PromptIcon::Information);
        break;
    case Restorer::Outcome::NotExpectedData:
        // What the file is instead (no zip archive, a damaged one, no register).
        tell(failureMessage(QStringLiteral("Vybraný súbor neobsahuje očakávané dáta"), why), QString(),
             PromptIcon::Exclamation);
        break;
    case Restorer::Outcome::Failed:
        // The previous register stays as it was.
        tell(failureMessage(failure, why), QString(), PromptIcon::Exclamation);
        break;
    }
    done(outcome == Restorer::Outcome::Restored ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace ulk
