/*
 * Builds the Create Invoices screen with a Daily tab and a Monthly tab, and fills both from one
 * tour through LoadTour. Each Calculate button checks its tab's inputs, confirms with the user
 * when invoices already exist, reads the bus lines from the open tour editor's grid, and passes
 * them to the matching generator inside WriteGeneratedInvoices. writeRun turns bad-cell errors
 * into messages and leaves the screen open. After a stored run, it shows the store's messages,
 * refreshes the editor's grids and closes the screen. Closing the screen always re-enables the
 * tour editor.
 */
#include "invoicing/FrmCreateInvoices.h"

#include "core/DateProcedures.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "invoicing/DailyGeneration.h"
#include "invoicing/GeneratorStore.h"
#include "invoicing/MonthlyGeneration.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <stdexcept>

namespace invoicing {

namespace {

const QString kTourEditor = QStringLiteral("frmRentalEntry");
const QString kInvalidEntry = QStringLiteral("Invalid Entry");
constexpr int kMostDaysPerBill = 32767;

// The stretch pushes both buttons to the right edge.
QHBoxLayout* buttonRow(QPushButton* calculate, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(calculate);
    row->addWidget(cancel);
    return row;
}

} // namespace

FrmCreateInvoices::FrmCreateInvoices()
    : Screen("frmCreateInvoices")
{
    SetupControls();
    setCaption("Create Invoices");
}

void FrmCreateInvoices::SetupControls()
{
    SSTab1 = core::named(new QTabWidget, "SSTab1");

    txtTourID = core::readOnlyBox("txtTourID");
    txtTourName = core::readOnlyBox("txtTourName");
    txtClient = core::readOnlyBox("txtClient");
    txtCustomerID = core::readOnlyBox("txtCustomerID");
    // Stays hidden; the run reads the customer id from it.
    txtCustomerID->hide();
    txtFirstDay = core::readOnlyBox("txtFirstDay");
    txtLastDay = core::readOnlyBox("txtLastDay");
    dtFirstBillDate = core::datePicker("dtFirstBillDate", "First Bill Date", core::kShortDateBox);
    txtDays = core::textBox("txtDays");
    dtFirstDueDate = core::datePicker("dtFirstDueDate", "Due Date of First Bill", core::kShortDateBox);
    optSplit = core::named(new QRadioButton("Split Other Charges Equally Per Bill"), "optSplit");
    optEnd = core::named(new QRadioButton("Generate Final Bill for Other Charges"), "optEnd");
    // A QButtonGroup is exclusive by default, so only one of the two options can be checked;
    // splitting is the starting choice.
    auto* pair = new QButtonGroup(this);
    pair->addButton(optSplit);
    pair->addButton(optEnd);
    optSplit->setChecked(true);
    chkInvoicesExist = core::checkBox("chkInvoicesExist", "Invoices Already Exist");
    // For display only: LoadTour sets it and confirmRun reads it.
    chkInvoicesExist->setEnabled(false);
    btnCalculate = core::button("btnCalculate", "Calculate");
    btnCancel = core::button("btnCancel", "Cancel");

    auto* daily = new QWidget;
    auto* dailyForm = new QFormLayout;
    dailyForm->addRow("Tour ID", txtTourID);
    dailyForm->addRow("Tour Name", txtTourName);
    dailyForm->addRow("Client Name", txtClient);
    dailyForm->addRow("First Day of Lease", txtFirstDay);
    dailyForm->addRow("Last Day of Lease", txtLastDay);
    dailyForm->addRow("First Bill Date", dtFirstBillDate);
    dailyForm->addRow("Number of Days Per Bill", txtDays);
    dailyForm->addRow("Due Date of First Bill", dtFirstDueDate);
    auto* dailyLayout = new QVBoxLayout(daily);
    dailyLayout->addLayout(dailyForm);
    dailyLayout->addWidget(txtCustomerID);
    dailyLayout->addWidget(optSplit);
    dailyLayout->addWidget(optEnd);
    dailyLayout->addWidget(chkInvoicesExist);
    dailyLayout->addStretch(1);
    dailyLayout->addLayout(buttonRow(btnCalculate, btnCancel));
    SSTab1->addTab(daily, "No. Of Days");

    txtTourID2 = core::readOnlyBox("txtTourID2");
    txtTourName2 = core::readOnlyBox("txtTourName2");
    txtClient2 = core::readOnlyBox("txtClient2");
    txtCustomerID2 = core::readOnlyBox("txtCustomerID2");
    txtCustomerID2->hide();
    txtFirstDay2 = core::readOnlyBox("txtFirstDay2");
    txtLastDay2 = core::readOnlyBox("txtLastDay2");
    dtFirstDueDate2 = core::datePicker("dtFirstDueDate2", "Due Date of First Bill", core::kShortDateBox);
    chkInvoicesExist2 = core::checkBox("chkInvoicesExist2", "Invoices Already Exist");
    chkInvoicesExist2->setEnabled(false);
    btnCalculate2 = core::button("btnCalculate2", "Calculate");
    btnCancel2 = core::button("btnCancel2", "Cancel");

    auto* monthly = new QWidget;
    auto* monthlyForm = new QFormLayout;
    monthlyForm->addRow("Tour ID", txtTourID2);
    monthlyForm->addRow("Tour Name", txtTourName2);
    monthlyForm->addRow("Client Name", txtClient2);
    monthlyForm->addRow("First Day of Lease", txtFirstDay2);
    monthlyForm->addRow("Last Day of Lease", txtLastDay2);
    monthlyForm->addRow("Due Date of First Bill", dtFirstDueDate2);
    auto* monthlyLayout = new QVBoxLayout(monthly);
    monthlyLayout->addLayout(monthlyForm);
    monthlyLayout->addWidget(txtCustomerID2);
    monthlyLayout->addWidget(chkInvoicesExist2);
    monthlyLayout->addWidget(core::label("Only Bills for Bus/Trailer, DOT, Satellite, && Internet Fees."));
    monthlyLayout->addStretch(1);
    monthlyLayout->addLayout(buttonRow(btnCalculate2, btnCancel2));
    SSTab1->addTab(monthly, "Monthly");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);

    handle(btnCalculate, &QPushButton::clicked, [this] { btnCalculate_Click(); });
    handle(btnCalculate2, &QPushButton::clicked, [this] { btnCalculate2_Click(); });
    // Both Cancel buttons close the same screen.
    handle(btnCancel, &QPushButton::clicked, [this] { btnCancel_Click(); });
    handle(btnCancel2, &QPushButton::clicked, [this] { btnCancel_Click(); });
}

void FrmCreateInvoices::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // Whichever way this screen closes, the tour editor takes input again.
    if (core::Screen* editor = core::Screens::find(kTourEditor))
        editor->setEnabled(true);
}

void FrmCreateInvoices::btnCancel_Click()
{
    Unload();
}

void FrmCreateInvoices::LoadTour(const QString& TourID)
{
    core::guarded([&] {
        platform::Hourglass wait;
        const auto id = core::idFromText(TourID);
        // Empty text or an id of 0 leaves the screen as it was. Text that is not an id passes this
        // check, finds no tour, and clears the dates below.
        if (TourID.trimmed().isEmpty() || id == 0)
            return;
        const auto tour = id ? tourForInvoicing(*id) : std::nullopt;
        if (!tour) {
            // No such tour: nothing is left to calculate, least of all the
            // tour shown before.
            for (QLineEdit* box : {txtFirstDay, txtLastDay, txtFirstDay2, txtLastDay2})
                box->clear();
            btnCalculate->setEnabled(false);
            btnCalculate2->setEnabled(false);
            return;
        }
        const LeaseRanges ranges = LeaseRangesOf(tour->lines);
        // New tours start at 7 days per bill, with the first due date 7 days before the first day
        // of the lease.
        const int days = 7;

        for (QLineEdit* box : {txtTourID, txtTourID2})
            box->setText(TourID);
        for (QLineEdit* box : {txtTourName, txtTourName2})
            box->setText(tour->tourName);
        for (QLineEdit* box : {txtClient, txtClient2})
            box->setText(tour->customerName);
        for (QLineEdit* box : {txtCustomerID, txtCustomerID2})
            box->setText(tour->customerId);

        txtFirstDay->setText(platform::ShortDate(ranges.daily.first));
        txtLastDay->setText(platform::ShortDate(ranges.daily.last));
        txtDays->setText(QString::number(days));
        // With an empty range the pickers keep whatever date they held before.
        if (!ranges.daily.isEmpty()) {
            dtFirstBillDate->setDate(ranges.daily.first);
            dtFirstDueDate->setDate(ranges.daily.first.addDays(-days));
        }
        txtFirstDay2->setText(platform::ShortDate(ranges.monthly.first));
        txtLastDay2->setText(platform::ShortDate(ranges.monthly.last));
        if (!ranges.monthly.isEmpty())
            dtFirstDueDate2->setDate(ranges.monthly.first);

        for (QCheckBox* box : {chkInvoicesExist, chkInvoicesExist2})
            box->setChecked(tour->invoicesExist);
        // A tab can be calculated only when both of its lease-day boxes hold text.
        btnCalculate->setEnabled(!txtFirstDay->text().isEmpty() && !txtLastDay->text().isEmpty());
        btnCalculate2->setEnabled(!txtFirstDay2->text().isEmpty() && !txtLastDay2->text().isEmpty());
    });
}

// The Daily tab wins when both tabs can run. The screen closes afterwards whether or not a run
// happened.
void FrmCreateInvoices::RecalculateInvoices()
{
    if (btnCalculate->isEnabled())
        btnCalculate_Click();
    else if (btnCalculate2->isEnabled())
        btnCalculate2_Click();
    Unload();
}

// Returns the open tour editor only if it shows this tour and has its bus-line grid; busLinesOf
// relies on that grid being there.
core::Screen* FrmCreateInvoices::editorOfThisTour()
{
    core::Screen* editor = core::Screens::find(kTourEditor);
    const auto* shown = editor ? editor->findChild<QLineEdit*>(QStringLiteral("txtID")) : nullptr;
    if (!shown || !editor->findChild<platform::Grid*>(QStringLiteral("vsfgItems")) ||
        shown->text().trimmed() != txtTourID->text().trimmed()) {
        platform::MsgBox(
            QStringLiteral("The tour editor no longer shows tour %1. Open the tour and calculate again.")
                .arg(txtTourID->text()),
            kInvalidEntry);
        return nullptr;
    }
    return editor;
}

void FrmCreateInvoices::refreshTourEditor(core::Screen* editor)
{
    // Only methods the editor declares with no arguments are called; an editor without one simply
    // skips it.
    for (const char* procedure : {"FillInvoiceGrid", "FillPaymentsGrid"})
        if (editor->metaObject()->indexOfMethod(QByteArray(procedure) + "()") >= 0)
            QMetaObject::invokeMethod(editor, procedure);
}

void FrmCreateInvoices::btnCalculate_Click()
{
    if (datesShown({dtFirstBillDate, dtFirstDueDate}))
        core::guarded([this] { RunDaily(); });
}

void FrmCreateInvoices::RunDaily()
{
    // Every input is checked before anything is written.
    const auto tourId = core::idFromText(txtTourID->text());
    if (!tourId)
        return;
    // Typed days are rounded half to even, so "7.5" gives 8 and "6.5" gives 6.
    const double typedDays = RoundHalfEven(platform::Val(txtDays->text()), 0);
    if (typedDays < 1) {
        platform::MsgBox("The Number of Days Per Bill must be at least 1.", kInvalidEntry);
        return;
    }
    // A bill longer than this is a typing slip, and would not fit the count.
    if (typedDays > kMostDaysPerBill) {
        platform::MsgBox(QStringLiteral("The Number of Days Per Bill must be at most %1.").arg(kMostDaysPerBill),
                         kInvalidEntry);
        return;
    }
    const int days = int(typedDays);
    const QDate lastDay = core::dateFromText(txtLastDay->text());
    if (!lastDay.isValid()) {
        platform::MsgBox("The Last Day of Lease must be a date.", kInvalidEntry);
        return;
    }
    core::Screen* editor = editorOfThisTour();
    if (!editor)
        return;

    // Asked only after every check has passed; declining closes the screen.
    if (!confirmRun())
        return;

    DailyInputs in;
    in.firstBillDate = dtFirstBillDate->date();
    in.daysPerBill = days;
    in.lastDay = lastDay;
    in.splitOtherCharges = optSplit->isChecked();
    in.firstDueDate = dtFirstDueDate->date();
    in.taxRate = gTaxRate;
    in.taxable = gTaxable;
    in.busType = [](const QString& busId) { return core::GetBusType(busId); };
    // The grid is read before the write begins, so the run uses the rows as they stood at this
    // moment.
    const std::vector<QStringList> busLines = busLinesOf(editor);
    // Generation runs inside the write, so a bad cell surfaces in writeRun as an invalid_argument
    // message and nothing is stored.
    writeRun(editor, [&] {
        return WriteGeneratedInvoices(*tourId, core::idFromText(txtCustomerID->text()).value_or(0), kDaily,
                                      GenerateDailyBills(busLines, in));
    });
}

bool FrmCreateInvoices::confirmRun()
{
    // Only Yes continues; any other answer closes the screen.
    if (chkInvoicesExist->isChecked() &&
        platform::MsgBox("Invoices already exist for this tour. If you continue, all 'auto-invoices' will be "
                         "edited or deleted, are you sure you want to continue?",
                         "Delete Confirmation", platform::MsgButtons::YesNo) != platform::MsgResult::Yes) {
        Unload();
        return false;
    }
    return true;
}

std::vector<QStringList> FrmCreateInvoices::busLinesOf(core::Screen* editor)
{
    // The bus lines as the editor shows them, saved or not.
    const platform::Grid* items = editor->findChild<platform::Grid*>(QStringLiteral("vsfgItems"));
    std::vector<QStringList> busLines;
    // Row 0 is the header; each later row becomes the text of all its columns, in column order.
    for (int r = 1; r < items->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < items->cols(); ++c)
            cells << items->textMatrix(r, c);
        busLines.push_back(std::move(cells));
    }
    return busLines;
}

// invalid_argument leaves the screen open so the user can correct the grid, while any other
// failure is reported and closes the screen. The hourglass ends with the try block, before any
// message appears.
void FrmCreateInvoices::writeRun(core::Screen* editor, const std::function<GeneratedRun()>& run)
{
    GeneratedRun written;
    try {
        platform::Hourglass wait;
        written = run();
    } catch (const std::invalid_argument& e) {
        platform::MsgBox(QString::fromStdString(e.what()), kInvalidEntry);
        return;
    } catch (const std::exception& e) {
        // The run was rolled back as a whole; the screen closes as after any run.
        core::reportError(e);
        Unload();
        return;
    }
    // Shown only now that the run has committed.
    if (!written.invoicesMessage.isEmpty())
        platform::MsgBox(written.invoicesMessage, "Invoices Deleted");
    if (!written.paymentsMessage.isEmpty())
        platform::MsgBox(written.paymentsMessage, "Payments Deleted");
    // The editor's grids are refreshed before this screen closes, so the editor shows the stored
    // run.
    refreshTourEditor(editor);
    Unload();
}

void FrmCreateInvoices::btnCalculate2_Click()
{
    if (datesShown({dtFirstDueDate2}))
        core::guarded([this] { RunMonthly(); });
}

void FrmCreateInvoices::RunMonthly()
{
    // Every input is checked before anything is written.
    const auto tourId = core::idFromText(txtTourID2->text());
    if (!tourId)
        return;
    // The Monthly run needs both lease days, which come from the tab's read-only boxes.
    const QDate firstDay = core::dateFromText(txtFirstDay2->text());
    const QDate lastDay = core::dateFromText(txtLastDay2->text());
    if (!firstDay.isValid() || !lastDay.isValid()) {
        platform::MsgBox("The First and Last Day of Lease must be dates.", kInvalidEntry);
        return;
    }
    core::Screen* editor = editorOfThisTour();
    if (!editor)
        return;
    if (!confirmRun())
        return;

    MonthlyInputs in;
    in.firstDay = firstDay;
    in.lastDay = lastDay;
    in.firstDueDate = dtFirstDueDate2->date();
    in.taxRate = gTaxRate;
    in.taxable = gTaxable;
    in.busType = [](const QString& busId) { return core::GetBusType(busId); };
    const std::vector<QStringList> busLines = busLinesOf(editor);
    writeRun(editor, [&] {
        return WriteGeneratedInvoices(*tourId, core::idFromText(txtCustomerID2->text()).value_or(0), kMonthly,
                                      GenerateMonthlyBills(busLines, in));
    });
}

} // namespace invoicing
