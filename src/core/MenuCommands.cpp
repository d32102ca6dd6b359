/*
 * Holds the tables that map menu item names to their behaviour, and dispatches a click through
 * them. runMenuCommand looks the name up among the pop-up commands first, then among the menu
 * commands. A match must pass a permission check, after which it opens a screen, runs a procedure,
 * ends the program or runs the Update DB statement. Pop-up commands also read a key from a
 * navigator's grid and pass it to the screen they open. An item found in neither table does
 * nothing.
 */
#include "core/MenuCommands.h"

#include "core/Errors.h"
#include "core/Permissions.h"
#include "core/PopupKeys.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "core/Startup.h"
#include "platform/MessageBox.h"
#include "platform/db/Database.h"

namespace core {

namespace {
using K = MenuCommand::Kind;

// Shared by the tour menu items and the tour pop-ups, so their permission names stay identical.
const QString kTour = QStringLiteral("Tour Entry/Edit");
const QString kTourView = QStringLiteral("Tour View");
} // namespace

const std::vector<MenuCommand>& menuCommands()
{
    // Built once, on the first call, as a function-local static, and returned by reference. The
    // fields are, in order: item, permissions, refusal letter, kind, target. Exit, About and
    // mnuUpdateDB have no permission names, so permitted() passes them and their 0 refusal letter
    // is never used.
    static const std::vector<MenuCommand> commands = {
        {"CompanyInfo", {"Company Info"}, 'R', K::OpenScreen, "frmCompanyInfo"},
        {"Exit", {}, 0, K::EndProgram, {}},
        {"ScheduleNavigator", {"Schedule Navigator"}, 'R', K::OpenScreen, "frmScheduleNavigator"},
        {"LeaseEntry", {kTour, kTourView}, 'R', K::OpenScreen, "frmRentalEntry"},
        {"ContactNavigator", {"Contact Navigator"}, 'R', K::OpenScreen, "frmCustomerNavigator"},
        {"RouteNavigator", {"Route Navigator"}, 'R', K::OpenScreen, "frmRouteNavigator"},
        {"RouteEntry", {"Route Entry/Edit"}, 'R', K::OpenScreen, "frmRouteEntry"},
        {"DriverNav", {"Schedule Navigator"}, 'R', K::OpenScreen, "frmDriverNavigator"},
        {"mnuTourDrop", {kTour, kTourView}, 'R', K::OpenScreen, "frmEmailManager"},
        {"ServologNavigator", {"Servolog Navigator"}, 'R', K::OpenScreen, "frmServologNavigator"},
        {"TicketEntry", {"Servolog Ticket Entry"}, 'R', K::OpenScreen, "frmServologTicketEntry"},
        {"ServologPM", {"Servolog PM"}, 'S', K::OpenScreen, "frmServologPM"},
        {"TaskNavigator", {"Task List"}, 'R', K::OpenScreen, "frmTaskNavigator"},
        {"TaskEntry", {"Task Entry"}, 'R', K::OpenScreen, "frmTaskEntry"},
        {"ExpenseNavigator", {"Bus Expense Navigator"}, 'R', K::OpenScreen, "frmBusExpenseNavigator"},
        {"ExpenseEntry", {"Bus Expense Entry/Edit"}, 'R', K::OpenScreen, "frmBusExpenseEntry"},
        {"ReceivePayments", {"Receive Payments"}, 'R', K::OpenScreen, "frmReceivePayment"},
        {"QBSync", {"QB Sync"}, 'R', K::OpenScreen, "frmQBSync"},
        {"BusEntry", {"Bus/Trailer Entry/Edit", "Bus/Trailer View"}, 'R', K::OpenScreen, "frmBusEntry"},
        {"CustomerEntry", {"Customer Entry/Edit", "Customer View"}, 'R', K::OpenScreen, "frmCustomerEntry2"},
        {"DocumentCategoryEntry",
         {"Document Category Entry/Edit"},
         'R',
         K::OpenScreen,
         "frmDocumentCategoryEntry"},
        {"DriverEntry", {"Driver Entry/Edit", "Driver View"}, 'R', K::OpenScreen, "frmDriverEntry"},
        {"ExpenseCategoryEntry",
         {"Expense Category Entry/Edit", "Expense Category View"},
         'R',
         K::OpenScreen,
         "frmExpenseCategoryEntry"},
        {"ServologFieldEntry", {"Servolog Field Entry/Edit"}, 'P', K::OpenScreen, "frmServologFieldEntry"},
        {"LeaseTemplateEntry", {"Lease Template Entry/Edit"}, 'R', K::OpenScreen, "frmLeaseTemplateEntry"},
        {"OwnerEntry", {"Owner Entry/Edit", "Owner View"}, 'R', K::OpenScreen, "frmOwnerEntry"},
        {"Security", {"Security"}, 'R', K::OpenScreen, "frmUserEntry"},
        {"TaskTypeEntry", {"Task Type Entry"}, 'R', K::OpenScreen, "frmTaskTypeEntry"},
        {"DriverListing", {"Driver Listing Report"}, 'R', K::RunProcedure, "ShowDriverListingReport"},
        {"TourListing", {kTour, kTourView}, 'R', K::OpenScreen, "frmTourReport"},
        {"mnuTourContactInfo", {kTour, kTourView}, 'R', K::RunProcedure, "ShowTourContactReport"},
        {"OwnerIncomeExpense",
         {"Owner Income/Expense Report"},
         'R',
         K::OpenScreen,
         "frmOwnerIncomeExpenseReport"},
        {"UtilizationReport",
         {"Bus/Trailer Utilization Report"},
         'R',
         K::OpenScreen,
         "frmBusTrailerUtilizationReport"},
        {"DriverPayReportMenu", {"Driver Pay Report"}, 'R', K::OpenScreen, "frmDriverPayReport"},
        {"Invoice", {"Invoice Report"}, 'R', K::OpenScreen, "frmInvoiceReport"},
        {"OpenInvoices", {"Open Invoices Report"}, 'R', K::OpenScreen, "frmOpenInvoicesReport"},
        {"CustomerStatements",
         {"Customer Statements Report"},
         'P',
         K::OpenScreen,
         "frmCustomerStatementReport"},
        {"IncomeReport", {"Income Report"}, 'P', K::OpenScreen, "frmIncomeReport"},
        {"SalesByCustomer", {"Sales By Customer Report"}, 'R', K::OpenScreen, "frmSalesByCustomerReport"},
        {"SalesByDriver", {"Sales By Driver Report"}, 'R', K::OpenScreen, "frmSalesByDriverReport"},
        {"mnuSalesByItemReport", {"Income Report"}, 'P', K::OpenScreen, "frmIncomeReport2"},
        {"About", {}, 0, K::OpenScreen, "frmAbout"},
        {"mnuUpdateDB", {}, 0, K::UpdateDatabase, {}},
    };
    return commands;
}

const std::vector<PopupCommand>& popupCommands()
{
    // The fields are, in order: item, permissions, navigator form, grid, key column, message for
    // an empty key, form to open. The key comes from the given column of the right-clicked row;
    // for example, OpenBus reads column 4 of vsfgTickets on frmServologNavigator.
    static const std::vector<PopupCommand> commands = {
        {"OpenCustomer",
         {"Customer Entry/Edit", "Customer View"},
         "frmCustomerNavigator",
         "vsfgContacts",
         1,
         "No Customer for this selection.",
         "frmCustomerEntry2"},
        {"OpenTour",
         {kTour, kTourView},
         "frmCustomerNavigator",
         "vsfgContacts",
         2,
         "No Tour for this selection.",
         "frmRentalEntry"},
        {"OpenTourContacts",
         {kTour, kTourView},
         "frmCustomerNavigator",
         "vsfgContacts",
         2,
         "No Tour for this selection.",
         "frmRentalEntry"},
        {"NewAction",
         {"Servolog Action Entry/Edit"},
         "frmServologNavigator",
         "vsfgTickets",
         0,
         "No Ticket for this selection.",
         "frmServologActionEntry"},
        {"OpenTicket",
         {"Servolog Ticket Entry/Edit", "Servolog Ticket View"},
         "frmServologNavigator",
         "vsfgTickets",
         0,
         "No Ticket for this selection.",
         "frmServologTicketEntry"},
        {"OpenBus",
         {"Bus/Trailer Entry/Edit", "Bus/Trailer View"},
         "frmServologNavigator",
         "vsfgTickets",
         4,
         "No Bus for this selection.",
         "frmBusEntry"},
        {"OpenDriver",
         {"Driver Entry/Edit", "Driver View"},
         "frmServologNavigator",
         "vsfgTickets",
         6,
         "No Driver for this selection.",
         "frmDriverEntry"},
    };
    return commands;
}

// 'P' gives the report wording and 'S' the screen wording. Every other letter, including 'R' and
// 0, gives the record wording.
QString refusalText(char letter)
{
    switch (letter) {
    case 'P':
        return QStringLiteral("You do not have permission to view this report.");
    case 'S':
        return QStringLiteral("You do not have permission to view this screen.");
    default:
        return QStringLiteral("You do not have permission to view this record.");
    }
}

QString coDriverTableStatement()
{
    // The @ID@ and @DATETIME@ markers are not SQL; scriptText turns the text into the statement
    // for the open connection's engine. The statement is a plain CREATE TABLE with no existence
    // test, and it runs each time Update DB is chosen.
    return db::gConn().scriptText("CREATE TABLE CoDriverData (\n"
                                  "    ID @ID@,\n"
                                  "    DriverID BIGINT NULL,\n"
                                  "    CoDriverID BIGINT NULL,\n"
                                  "    TourID BIGINT NULL,\n"
                                  "    StartDate @DATETIME@ NULL,\n"
                                  "    EndDate @DATETIME@ NULL,\n"
                                  "    Notes VARCHAR(500) NULL,\n"
                                  "    EnteredBy VARCHAR(50) NULL,\n"
                                  "    EnteredDate @DATETIME@ NULL,\n"
                                  "    EditedBy VARCHAR(50) NULL,\n"
                                  "    EditedDate @DATETIME@ NULL\n"
                                  ")");
}

namespace {

// Both names are always asked; either one lets the command run.
bool permitted(const QStringList& names)
{
    // An empty list grants permission, so commands without permission names always run.
    bool granted = names.isEmpty();
    for (const QString& n : names)
        granted = HasPermission(n) || granted;
    return granted;
}

void refuse(char letter)
{
    // Shown with an OK button and an exclamation icon, under the title "Invalid Permission".
    platform::MsgBox(refusalText(letter), "Invalid Permission", platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation);
}

void runPopup(const PopupCommand& c)
{
    // Pop-up refusals always use the record wording, whatever the command.
    if (!permitted(c.permissions)) {
        refuse('R');
        return;
    }
    // Reads the key from the navigator's grid at the entry's column; an empty result stops the
    // command with the entry's message.
    const QString key = popupKey(c.navigator, c.grid, c.column);
    if (key.isEmpty()) {
        // The title is "No Customer" for every pop-up command; only the text comes from the entry.
        platform::MsgBox(c.emptyMessage, "No Customer");
        return;
    }
    // A null screen ends the command silently, and nothing is passed to it.
    Screen* target = Screens::load(c.target);
    if (!target)
        return;
    // The follow-up depends on the item. OpenCustomer, OpenBus and OpenDriver select the key in a
    // combo through its hidden id list; the other items call a named method on the screen.
    if (c.item == "OpenCustomer")
        selectByHiddenId(target, "cmbCustomer", "cmbCustomerID", key);
    else if (c.item == "OpenBus")
        selectByHiddenId(target, "cmbBus", "cmbBusID", key);
    else if (c.item == "OpenDriver")
        selectByHiddenId(target, "cmbDriver", "cmbDriverID", key);
    else if (c.item == "OpenTour")
        callWithKey(target, "FillForm", key);
    else if (c.item == "OpenTourContacts") {
        // FillForm has to run before LoadContacts, which takes no key and relies on the form
        // already holding the tour.
        callWithKey(target, "FillForm", key);
        callWithoutKey(target, "LoadContacts");
    } else if (c.item == "NewAction")
        callWithKey(target, "SetTicketID", key);
    else if (c.item == "OpenTicket")
        callWithKey(target, "LoadTicket", key);
}

} // namespace

void runMenuCommand(const QString& item)
{
    // The whole lookup and dispatch run inside guarded; each return leaves only the lambda.
    guarded([&] {
        // Pop-up commands are searched first, so a name that appeared in both tables would always
        // run as a pop-up.
        for (const PopupCommand& p : popupCommands()) {
            if (p.item == item) {
                runPopup(p);
                return;
            }
        }
        for (const MenuCommand& c : menuCommands()) {
            if (c.item != item)
                continue;
            // A refused command shows the wording chosen by its refusal letter and does nothing
            // more.
            if (!permitted(c.permissions)) {
                refuse(c.refusal);
                return;
            }
            // Only the first entry with a matching name runs, and the switch handles all four
            // kinds.
            switch (c.kind) {
            case MenuCommand::OpenScreen:
                Screens::load(c.target);
                break;
            case MenuCommand::RunProcedure:
                Procedures::run(c.target);
                break;
            case MenuCommand::EndProgram:
                CloseAndEnd();
                break;
            case MenuCommand::UpdateDatabase:
                // Runs the CoDriverData statement built for the open connection's engine.
                db::execute(coDriverTableStatement());
                break;
            }
            return;
        }
    });
}

} // namespace core
