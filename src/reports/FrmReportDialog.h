#pragma once

#include "core/Screen.h"
#include "reports/ReportDialogStore.h"

#include <QHash>
#include <QStringList>

#include <vector>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace platform {
class PickList;
}

namespace reports {

// One pick list of a report dialog.
struct ReportListSpec {
    QString name;    // the visible list, "cmbBus"
    QString partner; // its hidden id list, "cmbBusID"; empty for a list that passes its text
    QString label;
    QStringList catchAlls; // first entries, in both lists with the same text; the first is chosen
    PickSource source;
    bool filledByOwner = false; // refilled by the owner choice (cmbOwner_Click)
};

// Everything that tells one report dialog from another.
struct ReportDialogSpec {
    QString form;
    QString caption;
    std::vector<ReportListSpec> lists;
    QString startLabel; // dtStart
    QString endLabel;   // dtEnd; empty for none
    QString checkName;  // empty for none
    QString checkCaption;
    QStringList permissions; // any one suffices; empty: the menu's check only
    QStringList testedLists; // an empty shown text in any gives the message below
    QString emptyMessage;
    QString emptyTitle;
    QString procedure;
    QString procedureWhenChecked; // chosen by the check box when set
    // In the procedure's order: "value:cmbX" (the hidden partner's entry, or
    // the shown text), "text:cmbX", "start", "end", "checked", "true",
    // "false", or a whole number.
    QStringList arguments;
};

// The eleven report dialogs, in menu order.
const std::vector<ReportDialogSpec>& reportDialogSpecs();

// A report dialog: pick lists, dates and a check box, "Ok" and "Cancel".
// "Ok" checks the permission, then the choices, calls the report procedure
// by name and closes; a refusal leaves every choice as it was.
class FrmReportDialog : public core::Screen {
    Q_OBJECT
public:
    explicit FrmReportDialog(const ReportDialogSpec& spec);

    void Form_Load() override;
    // The owner dialog: the bus list follows the owner chosen.
    void cmbOwner_Click();
    void btnOK_Click();
    void btnCancel_Click();

    // The arguments Ok passes, in order.
    QVariantList arguments() const;

private:
    void SetupControls();
    void fill(const ReportListSpec& list);
    // The value of a list: the hidden partner's entry at the chosen position, or the shown text.
    QString value(const QString& name) const;

    ReportDialogSpec m_spec;
    QHash<QString, platform::PickList*> m_lists;
    QDateEdit* dtStart = nullptr;
    QDateEdit* dtEnd = nullptr;
    QCheckBox* m_check = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Registers the eleven dialogs by form name.
void registerReportDialogs();

} // namespace reports
