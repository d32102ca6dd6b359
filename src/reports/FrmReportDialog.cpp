/*
 * Builds one report dialog from a ReportDialogSpec: its pick lists, an optional start date, end
 * date and check box, then runs a stored procedure with arguments that the spec names. Lists are
 * kept by name in m_lists. A list with a partner has a hidden twin filled with ids at the same
 * indexes, so value() gives the id behind the chosen name. On OK, the dates, then permissions,
 * then required lists are tested before arguments() turns the spec's tokens into values and the
 * procedure runs. An owner list refills the bus list that depends on it.
 */
#include "reports/FrmReportDialog.h"

#include "core/Permissions.h"
#include "core/Procedures.h"
#include "core/ScreenWidgets.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "reports/PeriodReports.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

FrmReportDialog::FrmReportDialog(const ReportDialogSpec& spec)
    : Screen(spec.form)
    , m_spec(spec)
{
    setCaption(spec.caption);
    SetupControls();
}

void FrmReportDialog::SetupControls()
{
    auto* form = new QFormLayout;
    for (const ReportListSpec& l : m_spec.lists) {
        platform::PickList* list = core::pickList(l.name);
        list->setMinimumWidth(260);
        form->addRow(core::label(l.label), list);
        // Lists are reached later only by name, through m_lists.
        m_lists.insert(l.name, list);
        if (!l.partner.isEmpty()) {
            // Hidden twin, filled in step with the visible list, that holds the ids.
            platform::PickList* hidden = core::pickList(l.partner);
            hidden->setParent(this);
            hidden->hide();
            m_lists.insert(l.partner, hidden);
        }
    }
    // A dialog without a start date (the invoice report) shows no picker.
    if (!m_spec.startLabel.isEmpty()) {
        dtStart = core::datePicker("dtStart", m_spec.startLabel, core::kShortDateBox);
        form->addRow(core::label(m_spec.startLabel), dtStart);
    }
    if (!m_spec.endLabel.isEmpty()) {
        dtEnd = core::datePicker("dtEnd", m_spec.endLabel, core::kShortDateBox);
        form->addRow(core::label(m_spec.endLabel), dtEnd);
    }
    if (!m_spec.checkName.isEmpty()) {
        m_check = core::checkBox(m_spec.checkName, m_spec.checkCaption);
        form->addRow(QString(), m_check);
    }
    btnOK = core::button("btnOK", "Ok");
    btnCancel = core::button("btnCancel", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttons);
    setDefaultButton(btnOK);

    handle(btnOK, &QPushButton::clicked, [this] { btnOK_Click(); });
    handle(btnCancel, &QPushButton::clicked, [this] { btnCancel_Click(); });
    // Only a spec with a list named cmbOwner gets the handler that refills the bus list.
    if (platform::PickList* owner = m_lists.value("cmbOwner"))
        handle(owner, &platform::PickList::clicked, [this] { cmbOwner_Click(); });
}

void FrmReportDialog::Form_Load()
{
    setFixedBorder();
    const QDate today = QDate::currentDate();
    if (dtStart)
        dtStart->setDate(today);
    if (dtEnd)
        dtEnd->setDate(today);
    core::guarded([this] {
        // Lists filled by owner wait for cmbOwner_Click; the rest are filled now.
        for (const ReportListSpec& l : m_spec.lists)
            if (!l.filledByOwner)
                fill(l);
        // Lists with catch-all entries open on the first; the others on none.
        for (const ReportListSpec& l : m_spec.lists)
            if (!l.filledByOwner && !l.catchAlls.isEmpty())
                m_lists.value(l.name)->setListIndex(0);
    });
    // Keys typed as soon as the dialog opens land in its first box.
    QWidget* first = m_spec.lists.empty() ? static_cast<QWidget*>(dtStart)
                                          : m_lists.value(m_spec.lists.front().name);
    if (first)
        first->setFocus();
}

void FrmReportDialog::fill(const ReportListSpec& l)
{
    platform::PickList* list = m_lists.value(l.name);
    platform::PickList* partner = m_lists.value(l.partner);
    list->clearItems();
    if (partner)
        partner->clearItems();
    // Catch-all entries come first in both lists with the same text, so value() returns that text
    // for them.
    for (const QString& c : l.catchAlls) {
        list->addItem(c);
        if (partner)
            partner->addItem(c);
    }
    qint64 owner = 0;
    // Only the owner-filled list is narrowed by the chosen owner's id; the others pass 0.
    if (l.filledByOwner)
        owner = value("cmbOwner").toLongLong();
    for (const PickEntry& e : pickEntries(l.source, owner)) {
        list->addItem(e.name);
        if (partner)
            partner->addItem(e.id);
    }
}

void FrmReportDialog::cmbOwner_Click()
{
    platform::PickList* bus = m_lists.value("cmbBus");
    platform::PickList* busIds = m_lists.value("cmbBusID");
    const auto spec = std::find_if(m_spec.lists.begin(), m_spec.lists.end(),
                                   [](const ReportListSpec& l) { return l.filledByOwner; });
    // Needs both bus lists and an owner-filled spec; without them, clicking the owner changes
    // nothing.
    if (!bus || !busIds || spec == m_spec.lists.end())
        return;
    // Choosing all owners leaves a single catch-all entry in the bus list and disables it.
    if (m_lists.value("cmbOwner")->text() == kAllOwners) {
        bus->clearItems();
        busIds->clearItems();
        bus->addItem(kAllBusesAndTrailers);
        busIds->addItem(kAllBusesAndTrailers);
        bus->setListIndex(0);
        bus->setEnabled(false);
        return;
    }
    // A single owner refills the bus list with that owner's entries, selects the first and enables
    // the list.
    fill(*spec);
    bus->setListIndex(0);
    bus->setEnabled(true);
}

// For a list with a partner, returns the text at the same index in the partner, so choosing the
// second name returns the second id; with no selection, or an index past the partner's end, it
// returns empty. Other lists return their text, and an unknown name returns empty.
QString FrmReportDialog::value(const QString& name) const
{
    const platform::PickList* list = m_lists.value(name);
    if (!list)
        return {};
    const auto spec = std::find_if(m_spec.lists.begin(), m_spec.lists.end(),
                                   [&](const ReportListSpec& l) { return l.name == name; });
    if (spec != m_spec.lists.end() && !spec->partner.isEmpty()) {
        const platform::PickList* partner = m_lists.value(spec->partner);
        const int i = list->listIndex();
        return i >= 0 && i < partner->count() ? partner->itemText(i) : QString();
    }
    return list->text();
}

// Tokens in spec order: "value:cmbOwner" gives its id, "text:cmbBus" the shown text, "start" and
// "end" the dates, "checked" the check box, "true" and "false" booleans, and anything else its
// integer, so "7" gives 7 and a word gives 0. "start" with no start picker falls through to that
// last case and gives 0.
QVariantList FrmReportDialog::arguments() const
{
    QVariantList out;
    for (const QString& a : m_spec.arguments) {
        if (a.startsWith("value:"))
            out << value(a.mid(6));
        else if (a.startsWith("text:"))
            out << m_lists.value(a.mid(5))->text();
        else if (a == "start" && dtStart)
            out << dtStart->date();
        else if (a == "end")
            out << dtEnd->date();
        else if (a == "checked")
            out << (m_check && m_check->isChecked());
        else if (a == "true" || a == "false")
            out << (a == "true");
        else
            out << a.toInt();
    }
    return out;
}

void FrmReportDialog::btnOK_Click()
{
    // Dates are tested first, before permissions.
    if (!datesShown({dtStart, dtEnd}))
        return;
    if (!m_spec.permissions.isEmpty()) {
        bool granted = false;
        // Any one of the listed permissions is enough.
        for (const QString& p : m_spec.permissions)
            granted = granted || core::HasPermission(p);
        if (!granted) {
            platform::MsgBox("You do not have permission to run this report.", "Invalid Permission",
                             platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return;
        }
    }
    // Every listed list must show text; the first empty one stops with the spec's message.
    for (const QString& name : m_spec.testedLists) {
        if (m_lists.value(name)->text().isEmpty()) {
            platform::MsgBox(m_spec.emptyMessage, m_spec.emptyTitle);
            return;
        }
    }
    platform::Hourglass hourglass;
    const bool checked = m_check && m_check->isChecked();
    // A checked box picks the alternate procedure when the spec names one.
    const QString procedure =
        checked && !m_spec.procedureWhenChecked.isEmpty() ? m_spec.procedureWhenChecked : m_spec.procedure;
    // A procedure that cannot run raises an error instead of closing, so the dialog closes only
    // after a run.
    if (!core::Procedures::run(procedure, arguments()))
        throw core::ProcedureError("The report " + procedure + " is not available.");
    Unload();
}

void FrmReportDialog::btnCancel_Click()
{
    Unload();
}

} // namespace reports
