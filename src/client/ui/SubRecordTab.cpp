/*
 * Drives one sub-record tab of a client. It wires the page's six buttons to the New, Edit, Delete,
 * Save, Save-and-new and Cancel handlers and keeps the list, boxes and buttons in either browse or
 * edit mode. It loads the model's current row into the boxes. The model holds the rows, their
 * current row and their state (Idle, Adding, Editing); the saver does writes and deletes, the
 * checks test boxes through the editor's hook, and the hub is told of every mode change. Each
 * handler holds a Road for its span, so list and focus changes the code itself causes are not
 * handled as the user's.
 */
#include "client/ui/SubRecordTab.h"

#include "client/DisabilityCodes.h"
#include "client/SubRecordListModel.h"
#include "client/subrecords/SubRecordRules.h"
#include "client/ui/SiblingFields.h"
#include "client/ui/SubRecordChecks.h"
#include "client/ui/SubRecordEditor.h"
#include "client/ui/SubRecordPage.h"
#include "client/ui/SubRecordPickers.h"
#include "client/ui/SubRecordSaver.h"
#include "client/ui/SubRecordTabs.h"
#include "client/ui/DisabilityPanel.h"
#include "common/ui/EnterPressesButton.h"
#include "common/Prompter.h"
#include "common/ui/CodePicker.h"
#include "common/ui/FieldEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace ulk {

// While a road runs, the focus changes it makes are not the user's leaves.
struct SubRecordTab::Road {
    // Roads nest: each one raises m_road when built and lowers it when destroyed, so the tab stays
    // in a road while any Road is alive, also during stack unwinding.
    explicit Road(SubRecordTab &tab) : t(tab) { ++t.m_road; }
    ~Road() { --t.m_road; }
    SubRecordTab &t;
};

// The order matters. The model comes first because the page is built on it. The saver and the
// checks must exist before the editor, whose hook calls m_checks. Sibling fields exist only for
// the Siblings kind, and pickers only when the page has a code picker.
SubRecordTab::SubRecordTab(SubRecordKind kind, QWidget *page, SubRecordTabs &hub)
    : m_family(SubRecordFamilies::of(kind)), m_hub(hub)
{
    m_model = new SubRecordListModel(kind, this);
    m_page = std::make_unique<SubRecordPage>(m_family, page, m_model);
    m_saver = std::make_unique<SubRecordSaver>(*this);
    m_checks = std::make_unique<SubRecordChecks>(*this);
    if (kind == SubRecordKind::Siblings)
        m_sibling = new SiblingFields(*this);
    m_editor = new SubRecordEditor(*this);
    // Each box check the editor asks for goes to m_checks with the box index and whether it comes
    // from a key press.
    m_editor->setCheckHook([this](int index, bool onKeyDown) { return m_checks->check(index, onKeyDown); });
    if (m_page->codePicker())
        m_pickers = new SubRecordPickers(*this);

    // Pairs each button with its handler, so one loop connects them all and installs the filter on
    // each.
    const std::pair<SubRecordButton, void (SubRecordTab::*)()> roads[] = {
        {SubRecordButton::New, &SubRecordTab::clickNew},         {SubRecordButton::Edit, &SubRecordTab::clickEdit},
        {SubRecordButton::Delete, &SubRecordTab::clickDelete},   {SubRecordButton::Save, &SubRecordTab::clickSave},
        {SubRecordButton::SaveNew, &SubRecordTab::clickSaveNew}, {SubRecordButton::Cancel, &SubRecordTab::clickCancel},
    };
    for (const auto &[which, road] : roads) {
        QPushButton *b = button(which);
        connect(b, &QPushButton::clicked, this, road);
        // The filter lets eventFilter turn Enter on a focused button into a press.
        b->installEventFilter(this);
    }
    // At start only New is usable; Edit and Delete wait for setBrowseMode, which knows whether a
    // row is there.
    for (SubRecordButton which : {SubRecordButton::Edit, SubRecordButton::Delete, SubRecordButton::Save,
                                  SubRecordButton::SaveNew, SubRecordButton::Cancel})
        button(which)->setEnabled(false);
    if (m_page->longText())
        m_page->longText()->setEnabled(false);
    // An invalid current index, meaning nothing is current, is passed on as -1, which
    // onListCurrentChanged ignores.
    connect(m_page->list()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onListCurrentChanged(current.isValid() ? current.row() : -1); });
    // On the facilities tab the two radio buttons hand the hub a facility kind code; readRows
    // later gives that kind to the model.
    if (kind == SubRecordKind::Facilities) {
        connect(m_page->ulkOption(), &QRadioButton::clicked, this,
                [this] { m_hub.chooseFacilityKind(QStringLiteral("ULK")); });
        connect(m_page->educationOption(), &QRadioButton::clicked, this,
                [this] { m_hub.chooseFacilityKind(QStringLiteral("VYCH")); });
    }
}

SubRecordTab::~SubRecordTab()
{
    // What watches the tab's controls and reads its page goes while the
    // page and the checks are still there.
    delete std::exchange(m_pickers, nullptr);
    // std::exchange nulls each member before its object is deleted, so anything reaching the
    // member during the delete finds null. The unique_ptr members (page, saver, checks) go only
    // after this body.
    delete std::exchange(m_editor, nullptr);
    delete std::exchange(m_sibling, nullptr);
}

// The rows belong to the model, which is created with this tab as its parent.
SubRecordRows &SubRecordTab::rows() const { return m_model->rows(); }

QPushButton *SubRecordTab::button(SubRecordButton b) const { return m_page->button(b); }

bool SubRecordTab::eventFilter(QObject *watched, QEvent *event)
{
    // Enter presses the tab's button that has the focus (PgDn in a box leads to Save).
    if (enterPressesButton(watched, event))
        return true;
    // Every other event gets the base class handling.
    return QObject::eventFilter(watched, event);
}

// ------------------------------------------------------------------ rows

void SubRecordTab::readRows(const QString &clientKey)
{
    Road road(*this);
    // The hub's facility kind is set before the reload so the reload uses the kind chosen last. A
    // failed read is reported, and what the model then holds is shown anyway.
    m_model->setFacilityKind(m_hub.facilityKind());
    QString error;
    if (!m_model->reload(clientKey, &error))
        tell(SubRecordRules::readFailedMessage(error), QStringLiteral("Chybová správa"), PromptIcon::Exclamation);
    showCurrentRow();
}

void SubRecordTab::rereadRows(int row)
{
    Road road(*this);
    QString error;
    if (!m_model->reread(&error))
        tell(SubRecordRules::readFailedMessage(error), QStringLiteral("Chybová správa"), PromptIcon::Exclamation);
    // The row at that place, or the last one when the list has become shorter.
    if (!rows().isEmpty())
        rows().setCurrent(qMin(row, rows().size() - 1));
    showCurrentRow();
}

void SubRecordTab::showCurrentRow()
{
    Road road(*this);
    const SubRecordRows &r = rows();
    const int row = r.current();
    for (const SubRecordBoxDef &def : m_family.boxes) {
        // Boxes without a column, and all boxes when no row is current, get a null value;
        // shownText turns the value into the box text by the box's value kind.
        const QVariant v = def.column && row >= 0 ? r.value(row, QString::fromLatin1(def.column)) : QVariant();
        m_page->box(def.index)->loadText(SubRecordRules::shownText(def.value, v));
    }
    if (QPlainTextEdit *text = m_page->longText())
        text->setPlainText(row >= 0 ? r.value(row, QString::fromLatin1(m_family.longTextColumn)).toString()
                                    : QString());
    if (m_sibling) {
        if (row >= 0)
            m_sibling->showRow(r.value(row, QStringLiteral("postih")), r.state() == SubRecordRows::State::Editing);
        else
            m_sibling->showNewRow();
    }
    // This must run after every control is loaded, so the saver notes exactly what the shown row
    // put in them.
    m_saver->noteShownRow();
}

void SubRecordTab::addNewRow()
{
    Road road(*this);
    // The state becomes Adding before the controls are emptied. Unlike showCurrentRow, this does
    // not call noteShownRow.
    rows().setState(SubRecordRows::State::Adding);
    for (int i = 0; i < m_page->boxCount(); ++i)
        m_page->box(i)->loadText(QString());
    if (QPlainTextEdit *text = m_page->longText())
        text->clear();
    if (m_sibling)
        m_sibling->showNewRow();
}

void SubRecordTab::onListCurrentChanged(int row)
{
    // A click (or a key) in the enabled list makes its entry's row current.
    if (inRoad() || m_editMode || !m_page->list()->isEnabled() || rows().atEnd() || row < 0)
        return;
    // Selecting the row that is already current does not reload the boxes, which would discard
    // typed text.
    if (row == rows().current())
        return;
    rows().setCurrent(row);
    showCurrentRow();
}

void SubRecordTab::focusBox(int index)
{
    // Index -1 means the long text, as in SubRecordSaver::Outcome. The target is null on pages
    // without a long text, and then the focus stays where it is.
    QWidget *target = index == -1 ? static_cast<QWidget *>(m_page->longText()) : m_page->box(index);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- modes

void SubRecordTab::setEditMode()
{
    Road road(*this);
    for (SubRecordButton b : {SubRecordButton::Save, SubRecordButton::SaveNew, SubRecordButton::Cancel})
        button(b)->setEnabled(true);
    for (SubRecordButton b : {SubRecordButton::New, SubRecordButton::Edit, SubRecordButton::Delete})
        button(b)->setEnabled(false);
    m_page->list()->setEnabled(false);
    // Only entering edit mode from browse starts a new session and clears a refused leave; a
    // repeated call while editing keeps both.
    if (!m_editMode) {
        ++m_editSession;
        m_editor->clearRefusedLeave();
    }
    m_editMode = true;
    m_hub.enterEditMode(this);
    // The kinds frame is locked while editing so the facility kind cannot change under an open
    // row.
    if (QGroupBox *kinds = m_page->kindFrame())
        kinds->setEnabled(false);
}

void SubRecordTab::setBrowseMode()
{
    Road road(*this);
    for (SubRecordButton b : {SubRecordButton::Save, SubRecordButton::SaveNew, SubRecordButton::Cancel})
        button(b)->setEnabled(false);
    // Edit and Delete are usable only when a row is current.
    const bool rowThere = !rows().atEnd();
    button(SubRecordButton::New)->setEnabled(true);
    button(SubRecordButton::Edit)->setEnabled(rowThere);
    button(SubRecordButton::Delete)->setEnabled(rowThere);
    m_editMode = false;
    m_hub.enterBrowseMode(this);
    m_page->list()->setEnabled(true);
    if (QGroupBox *kinds = m_page->kindFrame())
        kinds->setEnabled(true);
}

void SubRecordTab::enableBoxes(bool enabled)
{
    for (int i = 0; i < m_page->boxCount(); ++i) {
        // The associated code box opens only with a dominant disability.
        if (enabled && m_sibling && SubRecordFamilies::box(m_family, i).check == SubRecordCheck::AssociatedCode)
            continue;
        m_page->box(i)->setEnabled(enabled);
    }
    if (QPlainTextEdit *text = m_page->longText())
        text->setEnabled(enabled);
    if (CodePicker *picker = m_page->codePicker())
        picker->setEnabled(enabled);
    if (m_sibling) {
        m_page->sexPicker()->setEnabled(enabled);
        m_page->disability()->dominantPicker()->setEnabled(enabled);
        // Disabling also closes the associated code box, which this loop skipped only when
        // enabling.
        if (!enabled)
            m_sibling->setAssociatedEnabled(false);
    }
}

void SubRecordTab::unlockFields()
{
    Road road(*this);
    enableBoxes(true);
    // Only an existing sibling row being edited can open the associated box at once. It opens when
    // the stored postih has a nonzero numeric value; a null postih is read as an empty string.
    if (m_sibling && rows().state() == SubRecordRows::State::Editing && !rows().atEnd()) {
        const QVariant postih = rows().value(rows().current(), QStringLiteral("postih"));
        if (DisabilityCodes::numericValue(postih.isNull() ? QString() : postih.toString()) != 0)
            m_sibling->setAssociatedEnabled(true);
    }
    focusBox(m_family.unlockFocus);
}

void SubRecordTab::lockFields()
{
    Road road(*this);
    enableBoxes(false);
    if (rows().atEnd()) {
        // With no current row there is nothing to show in the list, so New takes the focus.
        button(SubRecordButton::New)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The list stands on the current row.
    QListView *list = m_page->list();
    const QModelIndex current = m_model->index(rows().current(), 0);
    // Done inside the road, so the currentChanged signal this emits is ignored by
    // onListCurrentChanged.
    list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(current);
    list->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- roads

void SubRecordTab::clickNew()
{
    // New unlocks and enters edit mode, then addNewRow sets the Adding state and empties the
    // controls.
    if (m_editMode)
        return;
    Road road(*this);
    unlockFields();
    setEditMode();
    addNewRow();
}

void SubRecordTab::clickEdit()
{
    if (m_editMode || rows().atEnd())
        return;
    Road road(*this);
    if (m_sibling) {
        // The row is edited first, so that unlocking sees the sibling's codes.
        rows().setState(SubRecordRows::State::Editing);
        unlockFields();
        setEditMode();
        return;
    }
    // For other kinds the state is set last. A tab with an employee box first clears the hub's
    // selected employee.
    unlockFields();
    setEditMode();
    if (m_family.employeeBox >= 0)
        m_hub.setSelectedEmployeeId(SubRecordRules::noEmployee());
    rows().setState(SubRecordRows::State::Editing);
}

void SubRecordTab::clickCancel()
{
    if (!m_editMode)
        return;
    Road road(*this);
    // The state goes back to Idle before the rows are shown again. Siblings are read again from
    // the first row; other kinds only reload the current row, which drops the typed values.
    rows().setState(SubRecordRows::State::Idle);
    if (m_sibling)
        rereadRows(0);
    else
        showCurrentRow();
    setBrowseMode();
    lockFields();
}

void SubRecordTab::clickDelete()
{
    if (m_editMode)
        return;
    // remove asks first and reads the rows again. The road starts after it, and setBrowseMode then
    // checks whether any row is left for Edit and Delete.
    m_saver->remove();
    Road road(*this);
    setBrowseMode();
    lockFields();
}

void SubRecordTab::clickSave() { saveEdit(false); }

void SubRecordTab::clickSaveNew() { saveEdit(true); }

void SubRecordTab::saveEdit(bool thenNewRow)
{
    // Nothing is saved outside edit mode, or while the editor holds a refused leave from a box,
    // which this call takes.
    if (!m_editMode || m_editor->takeRefusedLeave())
        return;
    const SubRecordSaver::Outcome outcome = m_saver->save();
    Road road(*this);
    if (!outcome.written) {
        // noFocus leaves the focus where it is; other values put it on the box the saver names.
        if (outcome.focusBox != SubRecordSaver::noFocus)
            focusBox(outcome.focusBox);
        return;
    }
    if (!thenNewRow) {
        setBrowseMode();
        lockFields();
        return;
    }
    // Save-and-new stays in edit mode: the controls are emptied for the next row, the associated
    // box is closed, and the focus goes to the family's saveNewFocus.
    addNewRow();
    if (m_sibling)
        m_sibling->setAssociatedEnabled(false);
    focusBox(m_family.saveNewFocus);
}

} // namespace ulk
