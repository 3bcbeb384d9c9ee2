/*
 * Turns the controls of one sub-record tab into a SubRecordEntry and carries out saving, deleting
 * and two duplicate checks through SubRecordWrite, telling each refusal or failure in an error
 * box. noteShownRow keeps the entry as the controls showed it, and save hands that entry to
 * SubRecordWrite::save along with the new one. After a successful write the tab's rows are read
 * again: afresh for the client after an added row, otherwise at the row the write reports.
 */
#include "client/ui/SubRecordSaver.h"

#include "client/subrecords/SubRecordRules.h"
#include "client/subrecords/SubRecordWrite.h"
#include "client/ui/SiblingFields.h"
#include "client/ui/SubRecordPage.h"
#include "client/ui/SubRecordTab.h"
#include "client/ui/SubRecordTabs.h"
#include "common/FieldMessages.h"
#include "common/Prompter.h"
#include "common/SharedState.h"
#include "common/ui/FieldEdit.h"

#include <QPlainTextEdit>

namespace ulk {

namespace {
void tellError(const QString &text) { tell(text, FieldMessages::errorTitle(), PromptIcon::Exclamation); }
} // namespace

// The "no focus" value returned on success equals the one SubRecordWrite returns, so focusBox
// means the same box index from either.
static_assert(SubRecordSaver::noFocus == SubRecordWrite::noFocus);

SubRecordSaver::SubRecordSaver(SubRecordTab &tab) : m_tab(tab) {}

SubRecordEntry SubRecordSaver::entryFromControls() const
{
    const SubRecordPage &page = m_tab.page();
    const SubRecordTabs &hub = m_tab.hub();
    SubRecordEntry entry;
    // entry.boxes is padded with empty strings up to each definition's index, so slot i holds the
    // text of the box with index i; definitions with indexes 0 and 3 give four strings, 1 and 2
    // empty.
    for (const SubRecordBoxDef &def : m_tab.family().boxes) {
        while (entry.boxes.size() <= def.index)
            entry.boxes.append(QString());
        entry.boxes[def.index] = page.box(def.index)->text();
    }
    if (QPlainTextEdit *text = page.longText())
        entry.longText = text->toPlainText();
    if (SiblingFields *sibling = m_tab.sibling())
        entry.siblingCodes = sibling->codeString();
    entry.clientKey = hub.clientKey();
    entry.facilityKind = hub.facilityKind();
    entry.pickedEmployee = hub.selectedEmployeeId();
    return entry;
}

void SubRecordSaver::noteShownRow() { m_shown = entryFromControls(); }

SubRecordSaver::Outcome SubRecordSaver::save()
{
    const SubRecordEntry entry = entryFromControls();
    const SubRecordWrite::Outcome written =
        SubRecordWrite::save(m_tab.rows(), entry, m_tab.hub().employees(), &m_shown);
    // A refused save returns the box that SubRecordWrite names, for the caller to focus.
    if (!written.written) {
        tellError(written.message);
        return {false, written.focusBox};
    }
    if (written.added)
        m_tab.readRows(entry.clientKey);
    else
        m_tab.rereadRows(written.rowAfter);
    return {true, noFocus};
}

void SubRecordSaver::remove()
{
    SubRecordRows &rows = m_tab.rows();
    // With the rows at their end there is no row to delete and nothing is asked.
    if (rows.atEnd())
        return;
    const int row = rows.current();
    const SubRecordTabs &hub = m_tab.hub();
    const QString prompt =
        SubRecordWrite::deletePrompt(rows, row, hub.facilities(), hub.clientMeno(), hub.clientPriezv());
    const QString title = SubRecordRules::deleteTitle(m_tab.family(), shared().recordCaption);
    // The dialog's default is button 0; any answer but Yes leaves the row.
    if (ask(prompt, title, PromptIcon::None, PromptButtons::YesNo, 0) != PromptAnswer::Yes)
        return;
    QString error;
    if (!rows.remove(row, &error)) {
        tellError(SubRecordRules::deleteFailedMessage(error));
        return;
    }
    // After a deletion the rows are read again from the first one.
    m_tab.rereadRows(0);
}

// True only when a duplicate was found and the user was told; a null box gives false.
bool SubRecordSaver::checkDuplicateDate(FieldEdit *dateBox)
{
    if (!dateBox || !SubRecordWrite::duplicateDate(m_tab.rows(), dateBox->text()))
        return false;
    tellError(SubRecordRules::duplicateDateMessage(dateBox->text()));
    return true;
}

bool SubRecordSaver::checkDuplicateSibling(FieldEdit *nameBox)
{
    if (!nameBox || !SubRecordWrite::duplicateSibling(m_tab.rows(), nameBox->text()))
        return false;
    tellError(SubRecordRules::duplicateSiblingMessage(nameBox->text()));
    return true;
}

} // namespace ulk
