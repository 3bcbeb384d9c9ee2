/*
 * Shows either the client list or the employee list in a table under a row of four buttons, and
 * runs the new, edit, search, delete and sort actions on the list shown. m_mode says which list is
 * shown, and visibleModel, visibleGrid and currentRow all follow it. Mode::None, set by reset,
 * makes edit, search and delete do nothing. After a record window closes or a record is deleted,
 * the list is read again, a row is chosen, and the buttons and focus are set by whether the list
 * is empty. Positions are given in twips, as on the main window, and turned into pixels at fifteen
 * twips each.
 */
#include "app/ui/ListPanel.h"

#include "client/ClientDeletion.h"
#include "client/ui/ClientWindow.h"
#include "common/FailureText.h"
#include "common/LongWork.h"
#include "common/Prompter.h"
#include "common/SharedState.h"
#include "data/Database.h"
#include "data/PersonListModel.h"
#include "employee/EmployeeStore.h"
#include "employee/ui/EmployeeWindow.h"
#include "reports/EmbeddedFonts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace ulk {

namespace {
// Integer division drops the remainder: 3360 twips give 224 pixels, and 100 twips give 6.
constexpr int px(int twips) { return twips / 15; }
// The panel's place on the window, in twips; its widgets are placed by the
// window's coordinates less this corner.
constexpr int kLeft = 3360;
constexpr int kTop = 360;
// The corner is converted on its own, not subtracted before converting, so a widget lands on the
// pixel it would have on the window. For example, atX(5700) is 380 − 224 = 156.
int atX(int twips) { return px(twips) - px(kLeft); }
int atY(int twips) { return px(twips) - px(kTop); }
// The four buttons under the list are wide enough for their longest captions
// ("Hľadaj zamestnanca"); the list is as wide as their row.
constexpr int kButtonWidth = 2250;
constexpr int kButtonPitch = kButtonWidth + 90;
// This is 3 × 2340 + 2250 = 9270 twips, so the panel's right edge is at 3360 + 9270 = 12630.
constexpr int kListWidth = 3 * kButtonPitch + kButtonWidth;
} // namespace

ListPanel::ListPanel(const QString &programDirectory, QWidget *parent) : QWidget(parent), m_dir(programDirectory)
{
    setObjectName(QStringLiteral("listPanel"));
    // The size is the difference of converted edges: 842 − 224 = 618 pixels wide and 613 − 24 =
    // 589 pixels high.
    setGeometry(px(kLeft), px(kTop), px(kLeft + kListWidth) - px(kLeft), px(9195) - px(kTop));
    m_clients = new PersonListModel(PersonListModel::Kind::Clients, this);
    m_employees = new PersonListModel(PersonListModel::Kind::Employees, this);

    // Both lists share one setup, and each grid starts hidden; only showGrid shows one.
    auto grid = [this](const char *name, PersonListModel *model, std::initializer_list<int> widths) {
        auto *g = new QTableView(this);
        g->setObjectName(QString::fromLatin1(name));
        // atX(3360) and atY(360) are both 0, so both grids fill the same place from the panel's
        // corner.
        g->setGeometry(atX(3360), atY(360), px(kListWidth), px(7575));
        g->setModel(model);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab leaves the list for its buttons; Enter opens the record.
        g->setTabKeyNavigation(false);
        // The panel filters the grid's events so that eventFilter can turn Enter into editRecord.
        g->installEventFilter(this);
        g->verticalHeader()->setDefaultSectionSize(20);
        // The small font of the list lets a whole date fit its narrow column.
        QFont f(report::EmbeddedFonts::family(QStringLiteral("Arial")));
        f.setPointSizeF(8);
        g->setFont(f);
        g->verticalHeader()->setMinimumWidth(px(240));
        // Each width in the list sets the next column, counting from column 0.
        int c = 0;
        for (int w : widths)
            g->setColumnWidth(c++, px(w));
        g->hide();
        return g;
    };
    m_gridClients = grid("dbgKlient", m_clients, {1400, 1900, 1000, 1300});
    m_gridEmployees = grid("dbgPsych", m_employees, {2000, 2500, 2100});
    m_gridClients->setAccessibleName(QStringLiteral("Zoznam klientov"));
    m_gridEmployees->setAccessibleName(QStringLiteral("Zoznam zamestnancov"));

    auto button = [this](const char *name, const QString &caption, int left, int width) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // All buttons share one row: atY(8100) is 540 − 24 = 516 pixels down the panel.
        b->setGeometry(atX(left), atY(8100), px(width), px(495));
        // Enter presses the button that has the focus, as Space does.
        b->setAutoDefault(true);
        return b;
    };
    m_new = button("CmdNovy", QStringLiteral("Nový"), kLeft, kButtonWidth);
    m_edit = button("cmdOprava", QStringLiteral("Oprava údajov"), kLeft + kButtonPitch, kButtonWidth);
    m_search = button("cmdHladaj", QStringLiteral("Hľadaj"), kLeft + 2 * kButtonPitch, kButtonWidth);
    m_delete = button("cmdVymaz", QStringLiteral("Výmaz "), kLeft + 3 * kButtonPitch, kButtonWidth);
    // The sort button is made at the list's left edge and then moved below the button row, to
    // atY(8700) = 556. Only showClients shows it.
    m_sort = button("CmdSort", QString(), 3360, 2700);
    // The caption names the order a click will apply, and it starts by offering the catalogue
    // order.
    setSortTarget(PersonListModel::Order::ByCatalogue);
    m_sort->move(atX(3360), atY(8700));
    m_sort->hide();
    connect(m_new, &QPushButton::clicked, this, &ListPanel::newRecord);
    connect(m_edit, &QPushButton::clicked, this, &ListPanel::editRecord);
    connect(m_search, &QPushButton::clicked, this, &ListPanel::search);
    connect(m_delete, &QPushButton::clicked, this, &ListPanel::deleteRecord);
    connect(m_sort, &QPushButton::clicked, this, &ListPanel::toggleSort);
    for (QTableView *g : {m_gridClients, m_gridEmployees})
        connect(g, &QTableView::doubleClicked, this, &ListPanel::editRecord);
}

bool ListPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a row opens its record, as a double click does.
    if (event->type() == QEvent::KeyPress && (watched == m_gridClients || watched == m_gridEmployees)) {
        // A KeyPress event is a QKeyEvent, so the cast only follows the type check above.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editRecord();
            // Returning true keeps the key from reaching the grid itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Unlike disableListButtons, this also turns off "Nový". MainWindow::load calls it so that nothing
// can be done before a list is chosen.
void ListPanel::disableButtons()
{
    m_new->setEnabled(false);
    m_edit->setEnabled(false);
    m_search->setEnabled(false);
    m_delete->setEnabled(false);
}

// Returns the panel to its state before any list is chosen: both grids hidden, both models
// emptied, clients back to name order, and the sort caption back to the catalogue offer.
// MainWindow::unload calls it before closing the database.
void ListPanel::reset()
{
    m_gridClients->hide();
    m_gridEmployees->hide();
    m_sort->hide();
    m_mode = Mode::None;
    m_new->setText(QStringLiteral("Nový"));
    m_search->setText(QStringLiteral("Hľadaj"));
    m_delete->setText(QStringLiteral("Výmaz "));
    m_clients->setOrder(PersonListModel::Order::ByName);
    setSortTarget(PersonListModel::Order::ByCatalogue);
    m_clients->clear();
    m_employees->clear();
}

// ------------------------------------------------------------------- lists

void ListPanel::showClients()
{
    m_new->setText(QStringLiteral("Nový klient"));
    m_delete->setText(QStringLiteral("Výmaz klienta"));
    m_search->setText(QStringLiteral("Hľadaj klienta"));
    m_sort->show();
    // Choosing the client list always shows it by name, whatever sort was applied before. The sort
    // caption is left as it was.
    m_clients->setOrder(PersonListModel::Order::ByName);
    showGrid(m_clients, m_gridClients, m_gridEmployees);
    m_mode = Mode::Clients;
}

void ListPanel::showEmployees()
{
    m_new->setText(QStringLiteral("Nový zamestnanec"));
    m_delete->setText(QStringLiteral("Výmaz zamestnanca"));
    m_search->setText(QStringLiteral("Hľadaj zamestnanca"));
    m_sort->hide();
    showGrid(m_employees, m_gridEmployees, m_gridClients);
    m_mode = Mode::Employees;
}

// Hides the other grid and reads the chosen list. When the list has rows, row 0 is selected, all
// buttons are enabled and the grid takes the focus. An empty list, also one left empty by a failed
// read, leaves only "Nový" enabled and focused.
void ListPanel::showGrid(PersonListModel *model, QTableView *grid, QTableView *other)
{
    other->hide();
    grid->show();
    refreshList(model);
    if (!model->isEmpty())
        grid->setCurrentIndex(model->index(0, 0));
    if (!model->isEmpty()) {
        enableListButtons();
        grid->setFocus();
    } else {
        disableListButtons();
        m_new->setFocus();
    }
}

// Both this and disableListButtons enable "Nový", so a record can be added to any shown list, even
// an empty one.
void ListPanel::enableListButtons()
{
    m_search->setEnabled(true);
    m_edit->setEnabled(true);
    m_new->setEnabled(true);
    m_delete->setEnabled(true);
}

void ListPanel::disableListButtons()
{
    m_search->setEnabled(false);
    m_edit->setEnabled(false);
    m_delete->setEnabled(false);
    m_new->setEnabled(true);
}

PersonListModel *ListPanel::visibleModel() const { return m_mode == Mode::Employees ? m_employees : m_clients; }

QTableView *ListPanel::visibleGrid() const
{
    return m_mode == Mode::Employees ? m_gridEmployees : m_gridClients;
}

// Gives -1 when no list is shown or the shown list is empty. With rows but no valid current index
// it falls back to row 0, so edit and delete then act on the first row.
int ListPanel::currentRow() const
{
    if (m_mode == Mode::None || visibleModel()->isEmpty())
        return -1;
    const QModelIndex i = visibleGrid()->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// Reads the model again under a waiting action named by its kind. The inner block ends that action
// before any failure is told. On failure, the model's error text goes into the message and false
// is returned.
bool ListPanel::refreshList(PersonListModel *model)
{
    QString error;
    {
        const LongWork::Action reading(model->kind() == PersonListModel::Kind::Clients
                                           ? QStringLiteral("Zoznam klientov")
                                           : QStringLiteral("Zoznam zamestnancov"),
                                       QStringLiteral("Načítava sa zoznam …"));
        if (model->refresh(&error))
            return true;
    }
    tell(failureMessage(model->kind() == PersonListModel::Kind::Clients
                            ? QStringLiteral("Zoznam klientov sa nepodarilo prečítať.")
                            : QStringLiteral("Zoznam zamestnancov sa nepodarilo prečítať."),
                        error),
         QStringLiteral("Chybová správa"), PromptIcon::Exclamation);
    return false;
}

// Reads the shown list again and moves to row 0 when it has rows. It returns whether the read
// worked and leaves the buttons and focus to the caller.
bool ListPanel::reopenList()
{
    PersonListModel *model = visibleModel();
    const bool ok = refreshList(model);
    if (!model->isEmpty())
        visibleGrid()->setCurrentIndex(model->index(0, 0));
    return ok;
}

// Applies the same button and focus rule as showGrid, to a list that has already been read.
void ListPanel::focusList()
{
    if (!visibleModel()->isEmpty()) {
        enableListButtons();
        visibleGrid()->setFocus();
    } else {
        disableListButtons();
        m_new->setFocus();
    }
}

// Either record window runs modally to its end here, with the panel's top-level window as parent.
void ListPanel::openRecord(bool employee)
{
    if (employee) {
        EmployeeWindow record(m_dir, window());
        record.exec();
    } else {
        ClientWindow record(m_dir, window());
        record.exec();
    }
}

void ListPanel::newRecord()
{
    // The shared record state is filled before the window is made: mode 1 with no id or caption
    // here, and mode 2 with the row's id and caption in editRecord.
    shared().recordMode = 1;
    shared().currentRecordId.clear();
    shared().recordCaption.clear();
    // When no list has been chosen, this opens a client record.
    openRecord(m_mode == Mode::Employees);
    // After the window closes, the list is read again and row 0 is chosen, not the record just
    // added.
    reopenList();
    focusList();
}

void ListPanel::editRecord()
{
    // The mode is taken before the window opens, so the signal and the re-read use the list that
    // was being edited.
    const Mode mode = m_mode;
    const int r = currentRow();
    if (mode == Mode::None || r < 0)
        return;
    PersonListModel *model = visibleModel();
    const PersonListModel::Row &row = model->row(r);
    shared().currentRecordId = row.idkod;
    // For example, id "K1", first name "Ján" and surname "Novák" give "K1 : Ján  Novák".
    shared().recordCaption = row.idkod + QStringLiteral(" : ") + row.meno + QStringLiteral("  ") + row.priezv;
    shared().recordMode = 2;
    openRecord(mode == Mode::Employees);
    // MainWindow connects this to SideBar::markChosenAgain and passes the mode as an int.
    emit recordWindowClosed(int(mode));
    // Name order is set before the re-read, whatever order was shown before.
    model->setOrder(PersonListModel::Order::ByName);
    refreshList(model);
    // The record is looked up again by the id in the shared state after its window has closed. If
    // it is not found, row 0 is chosen; on an empty list no row is chosen.
    int found = model->rowOfKey(shared().currentRecordId);
    if (found < 0 && !model->isEmpty())
        found = 0;
    if (found >= 0) {
        visibleGrid()->setCurrentIndex(model->index(found, 0));
        visibleGrid()->scrollTo(model->index(found, 0));
    }
    focusList();
}

void ListPanel::toggleSort()
{
    // m_sortTarget is the order the caption offers. A click applies it to the client list, and the
    // caption switches to the other order. Starting from the catalogue offer, a click sorts by
    // catalogue number and the button then offers name order.
    const PersonListModel::Order order = m_sortTarget;
    m_clients->setOrder(order);
    setSortTarget(order == PersonListModel::Order::ByCatalogue ? PersonListModel::Order::ByName
                                                                : PersonListModel::Order::ByCatalogue);
    reopenList();
}

void ListPanel::setSortTarget(PersonListModel::Order order)
{
    m_sortTarget = order;
    m_sort->setText(order == PersonListModel::Order::ByCatalogue ? QStringLiteral("Trieď (katalógové číslo)")
                                                                  : QStringLiteral("Trieď (priezvisko,meno)"));
}

// --------------------------------------------------------- search, delete

void ListPanel::search()
{
    if (m_mode != Mode::None)
        searchBySurname(m_mode == Mode::Clients);
}

// The answer is split at its first blank. "Novák Ján Peter" gives the surname "Novák" and the
// first name "Ján Peter", with the flag true. "Novák" alone gives an empty first name and false. A
// cancelled or empty answer does nothing.
void ListPanel::searchBySurname(bool clients)
{
    PersonListModel *model = clients ? m_clients : m_employees;
    QTableView *grid = clients ? m_gridClients : m_gridEmployees;
    if (model->isEmpty()) {
        tell(clients ? QStringLiteral("Nie sú nahraní žiadni klienti!")
                     : QStringLiteral("Nie sú nahraní žiadni zamestnanci!"),
             QStringLiteral("Upozornenie"), PromptIcon::Critical);
        return;
    }
    const auto answer = prompter().input(clients ? QStringLiteral("Zadaj priezvisko a meno klienta :")
                                                 : QStringLiteral("Zadaj priezvisko a meno zamestnanca :"),
                                         QStringLiteral("Hľadanie podľa priezviska"), QString());
    if (!answer || answer->isEmpty())
        return;
    const int blank = answer->indexOf(QLatin1Char(' '));
    const QString surname = blank < 0 ? *answer : answer->left(blank);
    const QString firstName = blank < 0 ? QString() : answer->mid(blank + 1);
    // Row 0 is made current before the search and again when nothing is found, so a failed search
    // leaves the grid on its first row.
    grid->setCurrentIndex(model->index(0, 0));
    const int found = model->findPrefix(surname, firstName, blank >= 0);
    if (found < 0) {
        grid->setCurrentIndex(model->index(0, 0));
        tell((clients ? QStringLiteral("Klient  '") : QStringLiteral("Zamestnanec  '")) + *answer
                 + QStringLiteral("' nie je v databáze"),
             QStringLiteral("Informácia"), PromptIcon::Information);
    } else {
        grid->setCurrentIndex(model->index(found, 0));
        grid->scrollTo(model->index(found, 0));
    }
    grid->setFocus();
}

void ListPanel::deleteRecord()
{
    if (m_mode == Mode::Clients)
        deleteClient();
    else if (m_mode == Mode::Employees)
        deleteEmployee();
}

// Asks by name, then deletes by the client's id. A failure is told, but the list is read again
// either way, and a list left empty turns the list buttons off.
void ListPanel::deleteClient()
{
    const int r = currentRow();
    if (r < 0) {
        tell(QStringLiteral("Nie je vybraný žiaden klient "), QStringLiteral("Upozornenie"), PromptIcon::Critical);
        return;
    }
    // The row is copied out of the model before the question is asked.
    const PersonListModel::Row row = m_clients->row(r);
    if (ask(QStringLiteral("Naozaj chceš vymazať klienta : ") + row.meno.trimmed() + QStringLiteral("  ")
                + row.priezv.trimmed() + QStringLiteral(" ?"),
            QStringLiteral("Výmaz klienta"), PromptIcon::None, PromptButtons::YesNo)
        != PromptAnswer::Yes)
        return;
    QString error;
    ClientDeletion::remove(row.idkod, &error);
    // Success is judged here by an empty error text, not by a return value.
    if (!error.isEmpty())
        tell(failureMessage(QStringLiteral("Klienta sa nepodarilo vymazať, údaje zostali bez zmeny."), error),
             QStringLiteral("Chybová správa"), PromptIcon::Exclamation);
    reopenList();
    if (m_clients->isEmpty())
        disableListButtons();
}

void ListPanel::deleteEmployee()
{
    const int r = currentRow();
    if (r < 0) {
        tell(QStringLiteral("Nie je vybraný žiaden zamestnanec "), QStringLiteral("Upozornenie"),
             PromptIcon::Critical);
        return;
    }
    const PersonListModel::Row row = m_employees->row(r);
    const QString name = row.meno.trimmed() + QStringLiteral("  ") + row.priezv.trimmed();
    // The employee is deleted only when the lookup finds no record naming them and the user
    // agrees.
    const EmployeeStore store(Database::connection());
    QString table;
    QString error;
    switch (store.namedInRecords(row.idkod, &table, &error)) {
    case EmployeeStore::Lookup::Free:
        break;
    case EmployeeStore::Lookup::Named:
        // The two texts differ only in the space before the colon, which is chosen by the table
        // that names the employee.
        tell((table == QLatin1String("k_vysetrenie") ? QStringLiteral("Zamestnanca : -")
                                                      : QStringLiteral("Zamestnanca: -"))
                 + name + QStringLiteral("- nie je možné vymazať"),
             QStringLiteral("Chybová správa"), PromptIcon::Exclamation);
        return;
    case EmployeeStore::Lookup::Failed:
        // Without the check nothing is deleted.
        tell(failureMessage(QStringLiteral("Zamestnanca nie je možné vymazať, záznamy o ňom sa nepodarilo overiť."),
                            error),
             QStringLiteral("Chybová správa"), PromptIcon::Exclamation);
        return;
    }
    if (ask(QStringLiteral("Naozaj chceš vymazať zamestnanca : ") + name + QStringLiteral(" ?"),
            QStringLiteral("výmaz zamestnanca"), PromptIcon::None, PromptButtons::YesNo)
        != PromptAnswer::Yes)
        return;
    // Unlike deleteClient, success here is the return value of remove.
    if (!store.remove(row.idkod, &error))
        tell(failureMessage(QStringLiteral("Zamestnanca sa nepodarilo vymazať, údaje zostali bez zmeny."), error),
             QStringLiteral("Chybová správa"), PromptIcon::Exclamation);
    reopenList();
    if (m_employees->isEmpty())
        disableListButtons();
}

} // namespace ulk
