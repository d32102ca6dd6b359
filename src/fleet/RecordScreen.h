#pragma once

#include "core/Screen.h"
#include "documents/DocumentPanel.h"

#include <QList>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace platform {
class PickList;
} // namespace platform

namespace fleet {

// Base of the screens that edit one record at a time: the bus, driver and
// owner screens, and the maintenance ticket and action screens. It holds
// what they share and nothing of their fields:
//
// - the record chooser: a pick list of names over a hidden list of ids,
//   position by position (makeChooser / placeChooser), with its Click and
//   type-ahead wired to the screen's handler (connectChooser);
// - the tab control SSTab1 with the document panel on its "Documents" page
//   (makeRecordTabs), the load size and place (openRecordWindow) and the
//   resize rule of RecordTabs.h, applied on every resize;
// - the document panel's host: the record on show is the chooser's, or the
//   one whose id a label shows (showRecordIdIn: a ticket or an action);
// - New and Save: newRecord, mayWriteRecord and recordSaved, which call the
//   screen's FillLists, ClearForm and FillForm.
//
// A screen makes its controls, then overrides the procedures its flows use:
//
//     class FrmDriverEntry : public RecordScreen {
//     public:
//         FrmDriverEntry() : RecordScreen("frmDriverEntry")
//         {
//             makeChooser("cmbDriver", "cmbDriverID");
//             placeChooser("lblSelectDriver", "Select Driver", 1400, 1560);
//             const auto pages = makeRecordTabs({"Driver Info", "Documents"}, 1,
//                                               documents::HostKind::Driver);
//             ...                       // the fields, on pages[0]
//             connectChooser([this] { cmbDriver_Click(); },
//                            [this](int& key) { cmbDriver_KeyPress(key); });
//         }
//         void Form_Load() override
//         {
//             openRecordWindow();
//             guarded([this] { FillLists(); showRecordDocuments(); });
//         }
//         void cmbDriver_Click() { FillForm(); showRecordDocuments(); }
//         void btnNew_Click() { newRecord(txtID, txtName); }
//         void btnSave_Click()
//         {
//             if (!mayWriteRecord("Driver Entry/Edit", !txtName->text().isEmpty(),
//                                 "Driver Name is required before saving."))
//                 return;
//             saveDriver(...);              // the record's own store
//             recordSaved();
//         }
//         void FillLists() override;        // refills the chooser with refillPaired
//         void FillForm() override;         // loads chosenRecordId()
//         void ClearForm() override;
//     };
//
// A screen without a chooser (the ticket and action screens) shows its
// record's id in a label (showRecordIdIn) and uses the tabs, the load place,
// the document panel and the checks before a save alone.
class RecordScreen : public core::Screen, public documents::DocumentHost {
    Q_OBJECT
public:
    // The screen's record procedures, called by the flows below. A screen
    // overrides those its flows call; the defaults do nothing.
    virtual void FillLists() {}
    virtual void FillForm() {}
    virtual void ClearForm() {}

    // The document panel's tree of the record on show.
    void FillDocumentTree();
    // Fits the tabs and the document panel to the window (RecordTabs.h);
    // runs on every resize. A screen with more to move overrides it and
    // calls this first.
    virtual void Form_Resize();

    documents::HostKind documentHostKind() const override { return m_hostKind; }
    // A record is on show while the chooser shows a name (or the id label an id).
    bool documentRecordOnShow() const override;
    // The id at the chooser's position (or the id label's); empty when none is chosen.
    QString documentRecordId() const override;

protected:
    explicit RecordScreen(const QString& formName);

    // Makes the chooser's pick list and its hidden id list.
    void makeChooser(const QString& namesName, const QString& idsName);
    // Puts the chooser at the top of the window, fixed-position screens:
    // the caption from 120 twips, the list 5415 wide at listLeft, the hidden
    // ids right of it.
    void placeChooser(const QString& labelName, const QString& caption, int labelWidth, int listLeft);
    // Connects the chooser's Click and its keys to the screen's handlers.
    void connectChooser(std::function<void()> click, std::function<void(int& KeyAscii)> keyPress);

    // Makes the tab control SSTab1 (9855 twips wide at 120, `top`, 9735
    // high unless given) with one page a caption, and the document panel
    // filling the page `documentsPage` of the host kind given. Returns the
    // pages in order.
    QList<QWidget*> makeRecordTabs(const QStringList& captions, int documentsPage,
                                   documents::HostKind hostKind, int top = 600, int height = 9735);
    // The record on show is the one whose id `label` shows, not the chooser's.
    void showRecordIdIn(QLabel* label) { m_idLabel = label; }

    // The load sequence's start: the first tab, the top left corner of the
    // main window's work area, 10155 by 10920 twips.
    void openRecordWindow();
    // Empties the document fields and lists the documents of the record on show.
    void showRecordDocuments();
    // Shows the record that `idText` names, guarded: an empty text only
    // empties the fields (`clear`); otherwise `show` fills them from the
    // record with that id (leaving them as they were when it finds none),
    // then the document panel lists the documents of the record on show.
    void loadRecord(const QString& idText, const std::function<void()>& clear,
                    const std::function<void(qint64 id)>& show);

    // The id at the chooser's position; nothing when none is chosen.
    std::optional<qint64> chosenRecordId() const;
    // "New": no record chosen, the id box and the fields emptied, the focus in `focus`.
    void newRecord(QLineEdit* idBox, QWidget* focus);
    // The checks before a save: the right to save (any one of
    // `permissions`), then the required fields (`complete`), refused with
    // `requiredMessage`.
    bool mayWriteRecord(const QStringList& permissions, bool complete, const QString& requiredMessage);
    bool mayWriteRecord(const QString& permission, bool complete, const QString& requiredMessage)
    {
        return mayWriteRecord(QStringList{permission}, complete, requiredMessage);
    }
    // After a save: no record chosen, the fields emptied, the lists filled
    // again (with the saved name).
    void recordSaved();

    void resizeEvent(QResizeEvent* event) override;
    // The window the screen is shown in: its sub-window, else itself.
    QWidget* recordWindow();

    platform::PickList* chooser() const { return m_names; }
    platform::PickList* chooserIds() const { return m_ids; }
    QTabWidget* recordTabs() const { return m_tabs; }
    documents::DocumentPanel* documentPanel() const { return m_panel; }

private:
    platform::PickList* m_names = nullptr;
    platform::PickList* m_ids = nullptr;
    QLabel* m_idLabel = nullptr;
    QTabWidget* m_tabs = nullptr;
    documents::DocumentPanel* m_panel = nullptr;
    documents::HostKind m_hostKind{};
};

} // namespace fleet
