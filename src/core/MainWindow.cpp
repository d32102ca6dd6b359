/*
 * Builds the main multiple-document window and its menus. The constructor creates the MDI area,
 * hands it to Screens, turns the kMenu table into menus and actions, and records itself as the
 * instance. Each command action calls runMenuCommand with its own name, so kMenu names must match
 * the names in the command tables. The name-keyed maps filled while building serve item(), menu(),
 * itemNames() and the lockMenu and unlockMenu calls made around login.
 */
#include "core/MainWindow.h"

#include "core/MenuCommands.h"
#include "core/Screen.h"
#include "core/Startup.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>

namespace core {

namespace {
// QPointer becomes null once the window is destroyed, so instance() then returns nullptr instead
// of a dangling pointer.
QPointer<MDI> gMain;

// One row of the menu table. The name is used as the objectName, as the lookup key in m_menus and
// m_items, and as the command name passed to runMenuCommand. The caption is the visible text.
struct MenuEntry {
    const char* parent; // menu name; nullptr for a top-level menu
    const char* name;
    const char* caption;
    // True creates a QMenu that later rows can name as their parent; false creates a command
    // action under the parent.
    bool submenu;
};

// The menu tree, top to bottom and left to right.
const MenuEntry kMenu[] = {
    {nullptr, "File", "File", true},
    {"File", "CompanyInfo", "Setup", false},
    {"File", "Exit", "Exit", false},
    {nullptr, "Scheduling", "Scheduling", true},
    {"Scheduling", "ScheduleNavigator", "Schedule Navigator", false},
    {"Scheduling", "LeaseEntry", "Tour Entry/Edit", false},
    {"Scheduling", "ContactNavigator", "Search Navigator", false},
    {"Scheduling", "RouteNavigator", "Route Navigator", false},
    {"Scheduling", "RouteEntry", "Route Entry/Edit", false},
    {"Scheduling", "DriverNav", "Driver Navigator", false},
    {"Scheduling", "mnuTourDrop", "Tour Drop Emails", false},
    {nullptr, "Servolog", "Servolog", true},
    {"Servolog", "ServologNavigator", "Servolog Navigator", false},
    {"Servolog", "TicketEntry", "Ticket Entry", false},
    {"Servolog", "ServologPM", "Servolog PM", false},
    {nullptr, "Task", "Task", true},
    {"Task", "TaskNavigator", "Task Navigator", false},
    {"Task", "TaskEntry", "Task Entry", false},
    {nullptr, "BusExpenses", "Truck Expenses", true},
    {"BusExpenses", "ExpenseNavigator", "Expense Navigator", false},
    {"BusExpenses", "ExpenseEntry", "Expense Entry/Edit", false},
    {nullptr, "ARScreen", "Accounts Receivable", true},
    {"ARScreen", "ReceivePayments", "Receive Payments", false},
    {"ARScreen", "QBSync", "QB Sync", false},
    {nullptr, "Administrative", "Administrative", true},
    {"Administrative", "BusEntry", "Truck/Trailer Entry/Edit", false},
    {"Administrative", "CustomerEntry", "Customer Entry/Edit", false},
    {"Administrative", "DocumentCategoryEntry", "Document Category Entry/Edit", false},
    {"Administrative", "DriverEntry", "Driver Entry/Edit", false},
    {"Administrative", "ExpenseCategoryEntry", "Expense Category Entry/Edit", false},
    {"Administrative", "ServologFieldEntry", "Servolog Field Entry/Edit", false},
    {"Administrative", "LeaseTemplateEntry", "Lease Template Entry/Edit", false},
    {"Administrative", "OwnerEntry", "Owner Entry/Edit", false},
    {"Administrative", "Security", "Security", false},
    {"Administrative", "TaskTypeEntry", "Task Type Entry/Edit", false},
    {nullptr, "Reports", "Reports", true},
    {"Reports", "Listing", "Listing Reports", true},
    {"Listing", "DriverListing", "Driver Listing Report", false},
    {"Listing", "TourListing", "Tour Listing", false},
    {"Listing", "mnuTourContactInfo", "Tour Contact Info", false},
    {"Reports", "BusTrailerReports", "Truck/Trailer Reports", true},
    {"BusTrailerReports", "OwnerIncomeExpense", "Owner Income/Expense Report", false},
    {"BusTrailerReports", "UtilizationReport", "Utilization Report", false},
    {"Reports", "DriverReport", "Driver Reports", true},
    {"DriverReport", "DriverPayReportMenu", "Driver Pay Report", false},
    {"Reports", "AR", "Accounts Receivable", true},
    {"AR", "Invoice", "Invoice", false},
    {"AR", "OpenInvoices", "Open Invoices", false},
    {"AR", "CustomerStatements", "Customer Statements", false},
    {"AR", "IncomeReport", "Income Report", false},
    {"Reports", "SalesReports", "Sales", true},
    {"SalesReports", "SalesByCustomer", "Sales By Customer", false},
    {"SalesReports", "SalesByDriver", "Sales By Driver", false},
    {"SalesReports", "mnuSalesByItemReport", "Sales By Item", false},
    {nullptr, "Help", "Help", true},
    {"Help", "About", "About", false},
    {"Help", "mnuUpdateDB", "Update DB", false},
    {nullptr, "Popup", "Popup", true},
    {"Popup", "OpenCustomer", "Open Customer", false},
    {"Popup", "OpenTour", "Open Tour", false},
    {"Popup", "OpenTourContacts", "Open Tour Contacts", false},
    {nullptr, "SVNavPopup", "SVNavPopup", true},
    {"SVNavPopup", "NewAction", "New Action", false},
    {"SVNavPopup", "OpenTicket", "Open Ticket", false},
    {"SVNavPopup", "OpenBus", "Open Bus", false},
    {"SVNavPopup", "OpenDriver", "Open Driver", false},
};
} // namespace

MDI::MDI(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("MDI");
    setWindowTitle("Zelvanto - Brenlow Production");
    // The area is parented to the window, so Qt deletes it along with the window.
    m_area = new QMdiArea(this);
    m_area->setObjectName("mdiArea");
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    // Screens places the forms it loads into this area, so it receives the area before any menu
    // command can run.
    Screens::setMdiArea(m_area);
    buildMenus();
    // Set only after the menus are built, so instance() does not yet return this window while
    // buildMenus runs.
    gMain = this;
    MDIForm_Load();
}

MDI* MDI::instance()
{
    return gMain;
}

// Walks kMenu once, in table order. A row's parent is looked up in m_menus as it stands at that
// moment, so every parent must come earlier in the table; an unknown parent gives a null menu.
// Example: "Listing" is created under "Reports" before "DriverListing" names it as parent.
void MDI::buildMenus()
{
    for (const MenuEntry& e : kMenu) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        QAction* action = nullptr;
        // A submenu goes into both m_menus and m_items, so lockMenu and unlockMenu reach a whole
        // menu through its menuAction.
        if (e.submenu) {
            auto* m = new QMenu(caption, this);
            m->setObjectName(name);
            m_menus.insert(name, m);
            // A nested menu hangs off its parent. The two pop-up menus never join the menu bar,
            // but their menuAction is still stored in m_items, so lock and unlock reach them too.
            if (e.parent)
                action = m_menus.value(QString::fromLatin1(e.parent))->addMenu(m);
            else if (name == "Popup" || name == "SVNavPopup")
                action = m->menuAction(); // shown only as pop-up menus, never in the menu bar
            else
                action = menuBar()->addMenu(m);
        } else {
            // A command row creates no menu of its own; its parent must already exist under the
            // same earlier-row rule.
            action = m_menus.value(QString::fromLatin1(e.parent))->addAction(caption);
            // The name is captured by value, so each action keeps its own copy. A click runs the
            // command-table entry that has the same name; submenu rows get no connection and never
            // reach runMenuCommand.
            connect(action, &QAction::triggered, this, [name] { runMenuCommand(name); });
        }
        action->setObjectName(name);
        m_items.insert(name, action);
        // QHash iteration order is arbitrary, so this list keeps the table order that itemNames()
        // returns.
        m_order << name;
    }
}

void MDI::MDIForm_Load()
{
    // The two pop-up menus are built outside the menu bar (above), so they stay
    // hidden there and appear only where a navigator pops them up.
}

void MDI::closeEvent(QCloseEvent* event)
{
    // Every open screen gets its own unload handling; one that refuses keeps the program running.
    m_area->closeAllSubWindows();
    // Any subwindow still listed here declined its close. With three screens open and one
    // declining, one remains and the window stays up; with none open the list is empty and the
    // close goes through.
    if (!m_area->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}

// QHash::value returns nullptr for a name that is not in kMenu.
QAction* MDI::item(const QString& name) const
{
    return m_items.value(name);
}

QMenu* MDI::menu(const QString& name) const
{
    return m_menus.value(name);
}

QStringList MDI::itemNames() const
{
    return m_order;
}

// Disables every action, pop-up menus included, then re-enables only the File menu's action and
// Exit. File > Setup stays disabled until unlockMenu runs. Both names must exist in kMenu, because
// item() returns null for an unknown name.
void MDI::lockMenu()
{
    for (QAction* a : std::as_const(m_items))
        a->setEnabled(false);
    item("File")->setEnabled(true);
    item("Exit")->setEnabled(true);
}

// Enables every stored action, including each submenu's menuAction, so nested menus open again as
// well.
void MDI::unlockMenu()
{
    for (QAction* a : std::as_const(m_items))
        a->setEnabled(true);
}

} // namespace core
