/*
 * Implements the pieces that RecordScreen's screens share: the chooser of names over hidden ids,
 * the tab control with the document panel, the load placement, the document host queries and the
 * New and Save steps. These flows call back into the screen's FillLists, FillForm and ClearForm
 * overrides, and Form_Resize runs after every resize. Methods that use the chooser assume
 * makeChooser ran, and those that use the panel assume makeRecordTabs ran.
 */
#include "fleet/RecordScreen.h"

#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "fleet/FleetRules.h"
#include "fleet/RecordTabs.h"
#include "platform/PickList.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace fleet {

using namespace core;

RecordScreen::RecordScreen(const QString& formName)
    : Screen(formName)
{}

void RecordScreen::makeChooser(const QString& namesName, const QString& idsName)
{
    m_names = pickList(namesName);
    m_ids = pickList(idsName);
    // The id list belongs to the screen and stays hidden; only the positions of its items matter.
    m_ids->setParent(this);
    m_ids->hide();
}

void RecordScreen::placeChooser(const QString& labelName, const QString& caption, int labelWidth,
                                int listLeft)
{
    // With listLeft 1560 the list ends at 6975, and the hidden ids start 105 further on, at 7080,
    // 615 wide.
    constexpr int kListWidth = 5415;
    labelAt(this, labelName, caption, 120, 120, labelWidth, 315);
    placeAt(m_names, this, listLeft, 120, kListWidth, 315);
    placeAt(m_ids, this, listLeft + kListWidth + 105, 120, 615, 315);
}

void RecordScreen::connectChooser(std::function<void()> click, std::function<void(int& KeyAscii)> keyPress)
{
    handle(m_names, &platform::PickList::clicked, std::move(click));
    onKeyPress(m_names, this, std::move(keyPress));
}

QList<QWidget*> RecordScreen::makeRecordTabs(const QStringList& captions, int documentsPage,
                                             documents::HostKind hostKind, int top, int height)
{
    m_hostKind = hostKind;
    m_tabs = placeAt(named(new QTabWidget, "SSTab1"), this, 120, top, 9855, height);
    QList<QWidget*> pages;
    for (const QString& caption : captions) {
        pages << new QWidget;
        m_tabs->addTab(pages.last(), caption);
    }
    m_panel = named(new documents::DocumentPanel(this), "DocumentPanel");
    // documentsPage must be a valid index into captions; the panel then fills that page.
    placeDocumentPanel(pages.at(documentsPage), m_panel);
    return pages;
}

void RecordScreen::openRecordWindow()
{
    // Screens without tabs skip the tab reset, and the size applies only inside a sub-window.
    if (m_tabs)
        m_tabs->setCurrentIndex(0);
    moveToTopLeft();
    if (QMdiSubWindow* w = subWindow())
        w->resize(platform::twips(10155), platform::twips(10920));
}

void RecordScreen::showRecordDocuments()
{
    m_panel->ClearDocumentFields();
    FillDocumentTree();
}

void RecordScreen::loadRecord(const QString& idText, const std::function<void()>& clear,
                              const std::function<void(qint64 id)>& show)
{
    guarded([&] {
        // An empty id only clears, and the document list is not refreshed; an unreadable id skips
        // show but still refreshes the documents.
        if (idText.isEmpty()) {
            clear();
            return;
        }
        if (const auto id = idFromText(idText))
            show(*id);
        showRecordDocuments();
    });
}

void RecordScreen::FillDocumentTree()
{
    m_panel->FillDocumentTree();
}

bool RecordScreen::documentRecordOnShow() const
{
    // The id label, when set, takes precedence over the chooser.
    if (m_idLabel)
        return !m_idLabel->text().isEmpty();
    return m_names && !m_names->text().isEmpty();
}

QString RecordScreen::documentRecordId() const
{
    if (m_idLabel)
        return m_idLabel->text();
    // With no position chosen the id is empty; otherwise it is the hidden list's item at the same
    // position.
    if (!m_names || m_names->listIndex() < 0)
        return QString();
    return m_ids->itemText(m_names->listIndex());
}

std::optional<qint64> RecordScreen::chosenRecordId() const
{
    return chosenId(m_names, m_ids);
}

void RecordScreen::newRecord(QLineEdit* idBox, QWidget* focus)
{
    m_names->setListIndex(-1);
    idBox->clear();
    ClearForm();
    focus->setFocus();
}

bool RecordScreen::mayWriteRecord(const QStringList& permissions, bool complete,
                                  const QString& requiredMessage)
{
    // The right comes first, so an incomplete form without the right gets only the right's
    // refusal.
    if (!maySave(permissions))
        return false;
    if (!complete) {
        refuseRequired(requiredMessage);
        return false;
    }
    return true;
}

void RecordScreen::recordSaved()
{
    m_names->setListIndex(-1);
    ClearForm();
    FillLists();
}

void RecordScreen::resizeEvent(QResizeEvent* event)
{
    // The base handles the event before the screen's Form_Resize override moves its controls.
    Screen::resizeEvent(event);
    Form_Resize();
}

QWidget* RecordScreen::recordWindow()
{
    QMdiSubWindow* w = subWindow();
    return w ? static_cast<QWidget*>(w) : this;
}

void RecordScreen::Form_Resize()
{
    // Without tabs there is nothing to fit.
    if (m_tabs)
        fitRecordTabs(recordWindow(), m_tabs, m_panel);
}

} // namespace fleet
