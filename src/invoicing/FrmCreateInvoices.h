#pragma once

#include "core/Screen.h"
#include "invoicing/InvoiceWriter.h"

#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace invoicing {

// Generates a tour's invoices automatically: bills of a fixed number of days
// on the first tab, calendar months on the second. Opened only by the tour
// editor, which disables itself first; every way of closing this screen
// enables the editor again.
class FrmCreateInvoices : public core::Screen {
    Q_OBJECT

public:
    FrmCreateInvoices();

    void Form_Unload(bool& cancel) override;

    // Fills both tabs for the tour and enables the Calculate button of each
    // scheme that has bus lines. A missing tour shows nothing.
    Q_INVOKABLE void LoadTour(const QString& TourID);
    // The Daily run: regenerates the tour's Daily invoices from the tour
    // editor's bus lines and closes this screen.
    Q_INVOKABLE void btnCalculate_Click();
    // The Monthly run.
    Q_INVOKABLE void btnCalculate2_Click();
    // The tour save's road: after LoadTour, runs the daily scheme when it can,
    // else the monthly one, else neither, and closes this screen.
    Q_INVOKABLE void RecalculateInvoices();

    void btnCancel_Click();

    QTabWidget* SSTab1 = nullptr;
    QLineEdit *txtTourID = nullptr, *txtTourName = nullptr, *txtClient = nullptr, *txtCustomerID = nullptr;
    QLineEdit *txtFirstDay = nullptr, *txtLastDay = nullptr;
    QDateEdit* dtFirstBillDate = nullptr;
    QLineEdit* txtDays = nullptr;
    QDateEdit* dtFirstDueDate = nullptr;
    QRadioButton *optSplit = nullptr, *optEnd = nullptr;
    QCheckBox* chkInvoicesExist = nullptr;
    QPushButton *btnCalculate = nullptr, *btnCancel = nullptr;

    QLineEdit *txtTourID2 = nullptr, *txtTourName2 = nullptr, *txtClient2 = nullptr,
              *txtCustomerID2 = nullptr;
    QLineEdit *txtFirstDay2 = nullptr, *txtLastDay2 = nullptr;
    QDateEdit* dtFirstDueDate2 = nullptr;
    QCheckBox* chkInvoicesExist2 = nullptr;
    QPushButton *btnCalculate2 = nullptr, *btnCancel2 = nullptr;

private:
    void SetupControls();
    void RunDaily();
    void RunMonthly();
    // The confirmation when the tour has invoices; No closes this screen.
    bool confirmRun();
    std::vector<QStringList> busLinesOf(core::Screen* editor);
    // Runs the generation and writing; on success shows what was deleted,
    // refreshes the tour editor and closes this screen.
    void writeRun(core::Screen* editor, const std::function<GeneratedRun()>& run);
    // The tour editor when it still shows this screen's tour; else a message.
    core::Screen* editorOfThisTour();
    void refreshTourEditor(core::Screen* editor);
};

} // namespace invoicing
