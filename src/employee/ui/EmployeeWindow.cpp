/*
 * Builds and runs the modal form for entering or editing one employee: two name fields, an
 * editable job-function picker filled from the store, three pairs of options and three buttons.
 * The constructor builds the widgets, then loadRecord fills the picker and, in record mode 2, the
 * fields from the stored row. The event filter trims and capitalises the names, moves the focus on
 * keys, and queues a check of the picker when it loses the focus. m_row and m_pickerCheckPending
 * let a queued check see whether a save or clear has overtaken it. Both save buttons go through
 * saveOnClick and saveEmployee, which validate, insert or update through the store and set the
 * shared mode and key; m_finished stops saves and checks once the window is closing.
 */
#include "employee/ui/EmployeeWindow.h"

#include "common/FailureText.h"
#include "common/ui/FormButton.h"
#include "common/ui/SingleLineValidator.h"
#include "common/Prompter.h"
#include "common/SharedState.h"
#include "data/Database.h"

#include "common/ui/AccessibleName.h"
#include "common/ui/EnterPressesButton.h"
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ulk {

namespace {

const QString kErrorTitle = QStringLiteral("Chybová správa");

// Gives the widget its own palette with colour c in the role and makes it paint that background
// itself, so a label shows the colour rather than its parent's background.
void fillBackground(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QRadioButton *option(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Builds a titled box with two options stacked vertically and hands them out through first and
// second; the two buttons share a parent, so they are exclusive and at most one of a pair is
// checked.
QGroupBox *frame(const char *name, const QString &caption, QRadioButton **first, QRadioButton **second,
                 const char *firstName, const QString &firstCaption, const char *secondName,
                 const QString &secondCaption, QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *l = new QVBoxLayout(box);
    *first = option(firstName, firstCaption, box);
    *second = option(secondName, secondCaption, box);
    l->addWidget(*first);
    l->addWidget(*second);
    return box;
}

// A letter column sets at most one option of its pair; other values set none.
void setPair(QRadioButton *first, QRadioButton *second, const QVariant &value, const char *firstLetter,
             const char *secondLetter)
{
    // Example: with the letters "m" and "z", the value "m" checks the first option and "z" the
    // second, while a null value or "M" leaves both unchecked, since the match is exact and
    // case-sensitive.
    const QString v = value.toString();
    if (v == QLatin1String(firstLetter))
        first->setChecked(true);
    else if (v == QLatin1String(secondLetter))
        second->setChecked(true);
}

} // namespace

EmployeeWindow::EmployeeWindow(const QString &programDirectory, QWidget *parent)
    : QDialog(parent), m_dir(programDirectory), m_store(Database::connection())
{
    setObjectName(QStringLiteral("frmPsychUdaj"));
    setModal(true);
    // The order matters: build creates every widget that loadRecord fills and that the focus call
    // below uses.
    build();
    loadRecord();
    m_names[0]->setFocus();
}

void EmployeeWindow::build()
{
    fillBackground(this, QPalette::Window, background());
    auto *grid = new QGridLayout(this);

    m_heading = new QLabel(QStringLiteral("Zápis/oprava údajov"), this);
    m_heading->setObjectName(QStringLiteral("Label3"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    // The heading is bold and 1.3 times the default size, e.g. 9 pt becomes 11.7 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    m_heading->setFont(headingFont);
    m_heading->setAlignment(Qt::AlignCenter);
    fillBackground(m_heading, QPalette::Window, background());
    grid->addWidget(m_heading, 0, 0, 1, 3);

    const QString captions[2] = {QStringLiteral("Meno zamestnanca :"), QStringLiteral("Priezvisko zamestnanca :")};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(captions[i], this);
        label->setObjectName(QStringLiteral("lblPsych%1").arg(i));
        m_names[i] = new QLineEdit(this);
        m_names[i]->setObjectName(QStringLiteral("TextPsych%1").arg(i));
        // The filter lets eventFilter trim and select the name on entry, capitalise it on leaving
        // and take over the navigation keys.
        m_names[i]->installEventFilter(this);
        m_names[i]->setValidator(new SingleLineValidator(m_names[i]));
        label->setBuddy(m_names[i]);
        grid->addWidget(label, 1 + i, 0);
        grid->addWidget(m_names[i], 1 + i, 1, 1, 2);
    }

    auto *functionLabel = new QLabel(QStringLiteral("Pracovné zaradenie :"), this);
    functionLabel->setObjectName(QStringLiteral("lblFunkcia"));
    m_function = new QComboBox(this);
    m_function->setObjectName(QStringLiteral("DBCombo1"));
    // The picker is editable so that a name can be typed. NoInsert keeps typed text out of the
    // list, and typed text counts only if matchingJobFunction finds it in m_functions.
    m_function->setEditable(true);
    m_function->setInsertPolicy(QComboBox::NoInsert);
    m_function->installEventFilter(this);
    m_function->setValidator(new SingleLineValidator(m_function));
    functionLabel->setBuddy(m_function);
    nameControl(m_function, functionLabel->text());
    nameControl(m_function->lineEdit(), functionLabel->text());
    grid->addWidget(functionLabel, 3, 0);
    grid->addWidget(m_function, 3, 1, 1, 2);

    // A hidden, read-only field that holds the record key: loadRecord and saveEmployee write it,
    // and clearForNewRecord empties it.
    m_key = new QLineEdit(this);
    m_key->setObjectName(QStringLiteral("txtIdKod"));
    m_key->setReadOnly(true);
    m_key->hide();

    grid->addWidget(frame("fraPohlavie", QStringLiteral("pohlavie"), &m_man, &m_woman, "optZamMuz",
                          QStringLiteral("muž"), "optZamZena", QStringLiteral("žena"), this),
                    4, 0);
    grid->addWidget(frame("fraIntExt", QStringLiteral("interný/externý"), &m_internal, &m_external, "optZamInt",
                          QStringLiteral("interný zamestnanec"), "optZamExt", QStringLiteral("externý zamestnanec"),
                          this),
                    4, 1);
    grid->addWidget(frame("fraKvalifikacia", QStringLiteral("kvalifikácia"), &m_qualified, &m_unqualified,
                          "optZamMaKva", QStringLiteral("má požadovanú kvalifikáciu"), "optZamNeKva",
                          QStringLiteral("nemá požadovanú kvalifikáciu"), this),
                    4, 2);

    auto *buttons = new QHBoxLayout;
    // Each call creates a button and appends it to the row, so the order of the three calls below
    // is their order on screen.
    auto button = [&](const char *name, const QString &caption) {
        QPushButton *b = makeFormButton(this, name, caption, buttonColour());
        buttons->addWidget(b);
        return b;
    };
    m_save = button("cmdZap", QStringLiteral("Zápis"));
    m_saveNew = button("cmdzapNew", QStringLiteral("Zápis + nový"));
    m_cancel = button("cmdStorno", QStringLiteral("Storno"));
    grid->addLayout(buttons, 5, 0, 1, 3);
    connect(m_save, &QPushButton::clicked, this, &EmployeeWindow::onSave);
    connect(m_saveNew, &QPushButton::clicked, this, &EmployeeWindow::onSaveAndNew);
    // Storno goes through storno, as reject does, so the button, Esc and the close box all end the
    // window the same way.
    connect(m_cancel, &QPushButton::clicked, this, &EmployeeWindow::storno);

    // Tab walks the names, the picker, the options pair by pair and then the buttons, in the same
    // order as the forward moves of nameFieldKey.
    setTabOrder(m_names[0], m_names[1]);
    setTabOrder(m_names[1], m_function);
    setTabOrder(m_function, m_man);
    setTabOrder(m_man, m_woman);
    setTabOrder(m_woman, m_internal);
    setTabOrder(m_internal, m_external);
    setTabOrder(m_external, m_qualified);
    setTabOrder(m_qualified, m_unqualified);
    setTabOrder(m_unqualified, m_save);
    setTabOrder(m_save, m_saveNew);
    setTabOrder(m_saveNew, m_cancel);
}

void EmployeeWindow::loadRecord()
{
    const QString designCaption = QStringLiteral("Údaje zamestnanca");
    // The title is the fixed caption followed by the shared record caption, each trimmed; an empty
    // record caption leaves the fixed text alone.
    setWindowTitle(designCaption.trimmed() + shared().recordCaption.trimmed());

    QString error;
    // The list is read each time the window opens. On an error, the picker still gets whatever
    // list came back and an error message is shown.
    m_functions = m_store.jobFunctions(&error);
    for (const JobFunction &f : m_functions)
        m_function->addItem(f.name, f.code);
    // No entry is preselected, so a new record starts with an empty picker.
    m_function->setCurrentIndex(-1);
    if (!error.isEmpty())
        tell(failureMessage(QStringLiteral("Zoznam pracovných zaradení nie je možné načítať."), error), kErrorTitle,
             PromptIcon::Exclamation);

    // Only mode 2 (edit) reads a stored row; any other mode leaves the fields empty.
    if (shared().recordMode != 2)
        return;
    m_original = {};
    // The key is set before the read, so m_original carries it even when the row cannot be read.
    m_original.idkod = shared().currentRecordId;
    const std::optional<EmployeeRecord> row = m_store.read(shared().currentRecordId, &error);
    if (!row) {
        // A missing row with no error text is passed over silently and leaves the form empty.
        if (!error.isEmpty())
            tell(failureMessage(QStringLiteral("Údaje zamestnanca nie je možné načítať."), error), kErrorTitle,
                 PromptIcon::Exclamation);
        return;
    }
    m_original = *row;
    for (int i = 0; i < 2; ++i) {
        m_names[i]->setText(i == 0 ? row->meno : row->priezv);
        // m_shownNames keeps the names as the fields return them after setText; saveEmployee
        // compares the typed text with these to tell whether a name was changed.
        m_shownNames[i] = m_names[i]->text();
    }
    m_key->setText(row->idkod);
    // Selects the entry whose code equals the stored pracZar read as an integer. A null pracZar
    // selects none, and with duplicate codes the last match wins.
    for (int i = 0; i < m_functions.size(); ++i)
        if (!row->pracZar.isNull() && m_functions.at(i).code == row->pracZar.toInt())
            m_function->setCurrentIndex(i);
    // The stored letters m/z, i/e and a/n map to the three pairs; storeEmployeeOptions writes the
    // same letters back.
    setPair(m_man, m_woman, row->pohlavie, "m", "z");
    setPair(m_internal, m_external, row->intExt, "i", "e");
    setPair(m_qualified, m_unqualified, row->kvalifikacia, "a", "n");
}

void EmployeeWindow::clearForNewRecord()
{
    // Bumping m_row first turns any picker check still queued for the previous row into a no-op in
    // pickerLeft.
    ++m_row;
    // m_original is emptied so the next save starts from a fresh record. The options are not
    // cleared and carry over to the next employee.
    m_original = {};
    m_names[0]->clear();
    m_names[1]->clear();
    m_function->setCurrentIndex(-1);
    // An editable combo keeps typed text that no item holds, so setting the index to -1 alone
    // would not empty it.
    m_function->clearEditText();
    m_key->clear();
}

// ------------------------------------------------------------ name fields

void EmployeeWindow::capitaliseFirstLetter(QLineEdit *field)
{
    const QString t = field->text();
    // Only the first character is changed: "novák" becomes "Novák". A first character that is
    // already capital, or is not a letter, leaves the text as it is, and setText is skipped.
    if (!t.isEmpty() && t.at(0).toUpper() != t.at(0))
        field->setText(t.at(0).toUpper() + t.mid(1));
}

// Returns true when the key is consumed. Return, Enter and Down move forward (first name to
// surname, surname to picker). Up moves from the surname to the first name and keeps the focus on
// the first name. PageUp and PageDown jump to Zápis. Each of these capitalises the field being
// left.
bool EmployeeWindow::nameFieldKey(int index, int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        capitaliseFirstLetter(m_names[index]);
        if (index == 0)
            m_names[1]->setFocus(Qt::TabFocusReason);
        else
            m_function->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Up:
        capitaliseFirstLetter(m_names[index]);
        if (index == 1)
            m_names[0]->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        capitaliseFirstLetter(m_names[index]);
        m_save->setFocus(Qt::TabFocusReason);
        return true;
    default: return false;
    }
}

bool EmployeeWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The name fields are handled first and return from inside the loop, so their events never
    // reach the picker and button checks below.
    for (int i = 0; i < 2; ++i) {
        if (watched != m_names[i])
            continue;
        QLineEdit *field = m_names[i];
        switch (event->type()) {
        case QEvent::FocusIn: {
            // Trimming on entry removes spaces left at either end, and the whole text is then
            // selected for overtyping.
            field->setText(field->text().trimmed());
            field->selectAll();
            // A click places the cursor after the focus arrives: select again then.
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, field, &QLineEdit::selectAll);
            break;
        }
        case QEvent::FocusOut:
            // A disabled field keeps its text unchanged.
            if (field->isEnabled())
                capitaliseFirstLetter(field);
            break;
        case QEvent::KeyPress:
            if (nameFieldKey(i, static_cast<QKeyEvent *>(event)->key()))
                return true;
            break;
        default: break;
        }
        return QDialog::eventFilter(watched, event);
    }

    // Leaving the picker is not checked at once but queued, so pickerLeft runs after the focus has
    // moved and can see which widget received it.
    if (watched == m_function && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The drop-down opening, a message box or another window taking the
        // focus is no leaving of the picker.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !m_pickerCheckPending
            && !m_finished) {
            // The pending flag allows only one queued check at a time; pickerLeft clears it.
            m_pickerCheckPending = true;
            // The current row counter is captured so the queued check can tell whether a save or a
            // clear happened in the meantime.
            QMetaObject::invokeMethod(this, [this, row = m_row] { pickerLeft(row); }, Qt::QueuedConnection);
        }
    }

    if ((watched == m_save || watched == m_saveNew || watched == m_cancel) && enterPressesButton(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// ----------------------------------------------------------------- picker

int EmployeeWindow::matchingJobFunction() const
{
    // Compares trimmed, upper-cased text, so " lekár " matches an entry "Lekár". Empty text never
    // matches, and of two entries differing only in case the first wins.
    const QString typed = m_function->currentText().trimmed().toUpper();
    if (typed.isEmpty())
        return -1;
    for (int i = 0; i < m_functions.size(); ++i)
        if (m_functions.at(i).name.toUpper() == typed)
            return i;
    return -1;
}

bool EmployeeWindow::checkJobFunction()
{
    const int i = matchingJobFunction();
    if (i >= 0) {
        // A match sets the index and shows the stored spelling in place of the typed one.
        m_function->setCurrentIndex(i);
        m_function->setEditText(m_functions.at(i).name);
        return true;
    }
    tell(QStringLiteral("Nebol zadaný správny údaj"), kErrorTitle, PromptIcon::Exclamation);
    // The focus goes back to the picker, which clickComesThrough then reads as a refused button
    // click.
    m_function->setFocus(Qt::OtherFocusReason);
    return false;
}

void EmployeeWindow::pickerLeft(quint64 row)
{
    m_pickerCheckPending = false;
    // The press of a button may have saved or cleared the row before this
    // check comes round: then the picker was checked already, or is another.
    if (m_finished || !isVisible() || row != m_row)
        return;
    QWidget *now = focusWidget();
    // The focus is on the picker again, so it has not been left and there is nothing to check.
    if (now == m_function)
        return;
    // Moving to Storno cancels without checking, so a wrong job function never blocks leaving the
    // window.
    if (now == m_cancel) {
        storno();
        return;
    }
    checkJobFunction();
}

// ------------------------------------------------------------------- save

void EmployeeWindow::storeEmployeeOptions(EmployeeRecord &r) const
{
    // A pair with neither option checked leaves its field as the record had it: the stored value
    // when editing, the default of a new record otherwise.
    if (m_qualified->isChecked())
        r.kvalifikacia = QStringLiteral("a");
    else if (m_unqualified->isChecked())
        r.kvalifikacia = QStringLiteral("n");
    if (m_man->isChecked())
        r.pohlavie = QStringLiteral("m");
    else if (m_woman->isChecked())
        r.pohlavie = QStringLiteral("z");
    if (m_internal->isChecked())
        r.intExt = QStringLiteral("i");
    else if (m_external->isChecked())
        r.intExt = QStringLiteral("e");
}

EmployeeWindow::SaveResult EmployeeWindow::saveEmployee()
{
    // The names are trimmed before they are checked and stored, so a name of spaces alone counts
    // as missing.
    const QString meno = m_names[0]->text().trimmed();
    const QString priezv = m_names[1]->text().trimmed();
    // The checks run in this order: first name, surname, job function. The first failure is
    // reported, and its result tells focusAfterRefusal where to put the focus.
    if (meno.isEmpty()) {
        tell(QStringLiteral("Meno je povinný údaj !"), kErrorTitle, PromptIcon::Exclamation);
        return FirstNameMissing;
    }
    if (priezv.isEmpty()) {
        tell(QStringLiteral("Priezvisko je povinný údaj !"), kErrorTitle, PromptIcon::Exclamation);
        return SurnameMissing;
    }
    // Without a job function of the list the employee would be stored but
    // never listed.
    const int function = matchingJobFunction();
    if (function < 0) {
        tell(QStringLiteral("Nebol zadaný správny údaj"), kErrorTitle, PromptIcon::Exclamation);
        return JobFunctionInvalid;
    }
    m_function->setCurrentIndex(function);
    m_function->setEditText(m_functions.at(function).name);
    ++m_row; // the picker is checked: a leave check still queued has nothing to do

    // Without a record to enter or edit nothing is stored, and the window
    // does not close as if it had been.
    const int mode = shared().recordMode;
    if (mode != 1 && mode != 2)
        return NothingStored;
    // An edit starts from the row as it was opened, so columns the form does not show keep their
    // values.
    EmployeeRecord record = mode == 2 ? m_original : EmployeeRecord{};
    // An edited name left as its field showed it keeps its stored text.
    const auto name = [&](const QString &stored, int index, const QString &typed) {
        return mode == 2 ? storedUnlessChanged(stored, m_shownNames[index], typed).toString() : typed;
    };
    record.meno = name(m_original.meno, 0, meno);
    record.priezv = name(m_original.priezv, 1, priezv);
    // pracZar gets the code of the matched entry, never the typed text.
    record.pracZar = m_functions.at(function).code;
    storeEmployeeOptions(record);

    QString error;
    // Mode 1 inserts; mode 2 updates from the row as opened to the new one. Both return the
    // record's key, and an empty key means failure with its cause in error.
    const QString key = mode == 1 ? m_store.insert(record, &error) : m_store.update(m_original, record, &error);
    if (key.isEmpty()) {
        tell(failureMessage(QStringLiteral("Údaje zamestnanca sa nepodarilo zapísať, v databáze zostali bez zmeny."),
                            error),
             kErrorTitle, PromptIcon::Exclamation);
        return Failed;
    }
    m_key->setText(key);
    if (mode == 2) {
        // The list finds the employee again under the key it has now.
        if (key != m_original.idkod)
            shared().currentRecordId = key;
        record.idkod = key;
        // The saved row becomes the baseline for later comparisons and the mode drops to 0; onSave
        // and onSaveAndNew then set the mode they need.
        m_original = record;
        m_shownNames[0] = meno;
        m_shownNames[1] = priezv;
        shared().recordMode = 0;
    }
    return Saved;
}

void EmployeeWindow::focusAfterRefusal(SaveResult result)
{
    // Failed, NothingStored and Saved leave the focus where it is.
    switch (result) {
    case FirstNameMissing: m_names[0]->setFocus(Qt::OtherFocusReason); break;
    case SurnameMissing: m_names[1]->setFocus(Qt::OtherFocusReason); break;
    case JobFunctionInvalid: m_function->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

bool EmployeeWindow::clickComesThrough() const
{
    // A refused picker has taken the focus back from the button being
    // pressed: that press saves nothing.
    return focusWidget() != m_function;
}

bool EmployeeWindow::saveOnClick()
{
    // Nothing is saved once the window is closing, or when the picker has refused the click.
    if (m_finished || !clickComesThrough())
        return false;
    const SaveResult r = saveEmployee();
    if (r != Saved) {
        focusAfterRefusal(r);
        return false;
    }
    return true;
}

void EmployeeWindow::onSave()
{
    if (!saveOnClick())
        return;
    shared().recordMode = 0;
    // m_finished is set before accept so that a picker check still queued, or a later click, does
    // nothing.
    m_finished = true;
    QDialog::accept();
}

void EmployeeWindow::onSaveAndNew()
{
    if (!saveOnClick())
        return;
    // The window stays open in mode 1, so the next save inserts a new row even if this one was an
    // edit.
    clearForNewRecord();
    shared().recordMode = 1;
    m_names[0]->setFocus(Qt::OtherFocusReason);
}

void EmployeeWindow::storno()
{
    // The guard makes a second call do nothing.
    if (m_finished)
        return;
    m_finished = true;
    shared().recordMode = 0;
    // Calls QDialog::done rather than reject, since reject is overridden to come back here.
    QDialog::done(QDialog::Rejected);
}

void EmployeeWindow::reject() { storno(); }

} // namespace ulk
