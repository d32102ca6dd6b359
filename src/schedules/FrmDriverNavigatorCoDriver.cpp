// The driver calendar's co-driver frame: its controls, pick lists, and
// loading, saving and deleting an assignment.
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "fleet/FleetRules.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "schedules/CalendarDriverStore.h"
#include "schedules/FrmDriverNavigator.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace schedules {

using namespace core;

void FrmDriverNavigator::SetupCoDriverFrame()
{
    Frame1 = placeAt(named(new QGroupBox("CoDriver"), "Frame1"), this, 9120, 120, 14775, 1215);
    // Places a right-aligned caption whose right edge ends 60 twips left of the control starting
    // at right. For "Date:" at 960, the label's right edge lands at twips(900), whatever width the
    // label takes.
    const auto caption = [this](const QString& text, int right, int top) {
        QLabel* l = labelAt(Frame1, "Label33", text, right - 840, top + 30, 780, 255);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->move(platform::twips(right - 60) - l->width(), l->y());
    };
    caption("Date:", 960, 240);
    dtCoDriveStart = placeAt(datePicker("dtCoDriveStart", "Date From"), Frame1, 960, 240, 1455, 375);
    caption("to", 2760, 240);
    dtCoDriveEnd = placeAt(datePicker("dtCoDriveEnd", "Date To"), Frame1, 2760, 240, 1455, 375);
    caption("Notes:", 5040, 240);
    txtCoDriveNotes = placeAt(memoBox("txtCoDriveNotes", 100), Frame1, 5040, 240, 4815, 315);
    btnSaveCoDriver = placeAt(button("btnSaveCoDriver", "Save"), Frame1, 10080, 240, 1095, 375);
    caption("CoDriver:", 960, 720);
    cmbDriver = placeAt(pickList("cmbDriver"), Frame1, 960, 720, 3255, 315);
    // cmbDriver is not picked by hand. LoadCoDriver and the grid click set it through
    // cmbDriverID's index.
    cmbDriver->setEnabled(false);
    caption("Tour:", 5040, 720);
    cmbTour = placeAt(pickList("cmbTour"), Frame1, 5040, 720, 4815, 315);
    btnDeleteCoDriver = placeAt(button("btnDeleteCoDriver", "Delete"), Frame1, 10080, 720, 1095, 375);
    // cmbDriverID and cmbTourID hold the ids in the same order as cmbDriver and cmbTour, so an
    // index picked in a visible list names the id in its hidden partner.
    cmbDriverID = placeAt(pickList("cmbDriverID"), Frame1, 11280, 240, 300, 315);
    cmbTourID = placeAt(pickList("cmbTourID"), Frame1, 11280, 720, 300, 315);
    txtDriverID = placeAt(textBox("txtDriverID"), Frame1, 11640, 240, 300, 285);
    txtCoDriveID = placeAt(textBox("txtCoDriveID"), Frame1, 11640, 720, 300, 285);
    for (QWidget* hidden : std::initializer_list<QWidget*>{cmbDriverID, cmbTourID, txtDriverID, txtCoDriveID})
        hidden->hide();
    // No key handler on these lists: they stay out of the program's type-ahead.
    for (platform::PickList* list : {cmbDriver, cmbDriverID, cmbTour, cmbTourID})
        list->setTypeAheadEnabled(false);
    handle(btnSaveCoDriver, &QPushButton::clicked, [this] { btnSaveCoDriver_Click(); });
    handle(btnDeleteCoDriver, &QPushButton::clicked, [this] { btnDeleteCoDriver_Click(); });
}

// Once per opening: drivers and tours added later appear when it opens again.
void FrmDriverNavigator::FillCoDriverLists()
{
    // Each visible list is refilled together with its hidden id partner from the same entries,
    // which keeps their indexes matched for the saves and loads below.
    fleet::refillPaired(cmbDriver, cmbDriverID, core::ActiveDriverEntries());
    fleet::refillPaired(cmbTour, cmbTourID, core::TourEntries());
}

void FrmDriverNavigator::ClearCoDriver()
{
    // Dates return to today rather than going blank. txtDriverID is emptied too, so a save needs a
    // driver again, from a grid click or a loaded assignment.
    dtCoDriveStart->setDate(QDate::currentDate());
    dtCoDriveEnd->setDate(QDate::currentDate());
    cmbDriver->setListIndex(-1);
    cmbTour->setListIndex(-1);
    txtCoDriveNotes->clear();
    txtCoDriveID->clear();
    txtDriverID->clear();
}

void FrmDriverNavigator::LoadCoDriver(const QString& ID)
{
    // Text that is no id, or an id with no stored assignment, leaves the frame exactly as it was.
    const auto id = idFromText(ID);
    if (!id)
        return;
    const auto c = loadCoDriver(*id);
    if (!c)
        return;
    dtCoDriveStart->setDate(c->start);
    dtCoDriveEnd->setDate(c->end);
    cmbDriverID->setText(c->coDriverId);
    cmbDriver->setListIndex(cmbDriverID->listIndex());
    txtCoDriveNotes->setPlainText(c->notes);
    txtCoDriveID->setText(ID);
    txtDriverID->setText(c->driverId);
    // An assignment without a tour shows no tour, rather than keeping the previous pick.
    if (!c->tourId.isEmpty()) {
        cmbTourID->setText(c->tourId);
        cmbTour->setListIndex(cmbTourID->listIndex());
    } else {
        cmbTour->setListIndex(-1);
    }
}

void FrmDriverNavigator::btnSaveCoDriver_Click()
{
    // Nothing is saved and nothing is redrawn unless datesShown accepts all three pickers.
    if (!datesShown({dtCoDriveStart, dtCoDriveEnd, dtJumpTo}))
        return;
    // The save needs all three of the co-driver list, the driver id box and the tour list to be
    // filled.
    if (cmbDriver->text().isEmpty() || txtDriverID->text().isEmpty() || cmbTour->text().isEmpty()) {
        platform::MsgBox("Driver and CoDriver are required before saving.", "Required Fields");
    } else {
        CoDriverRecord c;
        // The id is 0 when the hidden id box is empty or holds no id.
        c.id = idFromText(txtCoDriveID->text()).value_or(0);
        c.driverId = txtDriverID->text().trimmed();
        // Both ids are read from the hidden lists at the visible lists' indexes, not from the
        // shown texts.
        c.coDriverId = cmbDriverID->itemText(cmbDriver->listIndex());
        c.tourId = cmbTourID->itemText(cmbTour->listIndex());
        c.start = dtCoDriveStart->date();
        c.end = dtCoDriveEnd->date();
        c.notes = txtCoDriveNotes->toPlainText();
        // A failure (the row deleted at another workstation) ends the handler here.
        saveCoDriver(c, gUsername, QDateTime::currentDateTime());
        ClearCoDriver();
    }
    // The calendar is placed again at the jump date after either branch, so a saved assignment
    // shows on the grid at once.
    JumpTo(dtJumpTo->date());
}

void FrmDriverNavigator::btnDeleteCoDriver_Click()
{
    if (!datesShown({dtJumpTo}))
        return;
    // Delete acts only on a loaded assignment. With an empty id box it just clears the frame and
    // redraws.
    if (const auto id = idFromText(txtCoDriveID->text()))
        deleteCoDriver(*id);
    ClearCoDriver();
    JumpTo(dtJumpTo->date());
}

} // namespace schedules
