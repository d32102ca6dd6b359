/*
 * The Documents tab of a record screen. It lists the host record's documents as a category-grouped
 * tree from the store and shows the selected or chosen file in the viewer. Selecting a tree row
 * copies its name, type, id and category into the fields. Browse or a drop fills the file fields
 * instead. Update and Remove write through the store, then clear the fields and refill the tree.
 * The hidden txtDocID, txtDoc_FileType and cmbDoc_CategoryID hold the row's id, its type and the
 * category ids that match the visible list. m_fileFromDrop decides whether Update deletes a stored
 * file of a former type.
 */
#include "documents/DocumentPanel.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "core/TypeAhead.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentStore.h"
#include "platform/DocumentViewer.h"
#include "platform/FileDialogs.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace documents {

namespace {

QPushButton* button(const QString& caption, const QString& name)
{
    // Every button of the panel gets the same fixed size in twips.
    QPushButton* b = core::button(name, caption);
    b->setFixedSize(platform::twips(1095), platform::twips(375));
    return b;
}

} // namespace

DocumentPanel::DocumentPanel(DocumentHost* host, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
    SetupControls();
}

void DocumentPanel::SetupControls()
{
    using core::named;
    using platform::twips;
    fgTree = named(new platform::Grid, "fgTree");
    fgTree->setFixedWidth(twips(4695));
    fgTree->setSelectionByRow(true);
    fgTree->setShowGrid(false);
    txtDoc_FileName = core::textBox("txtDoc_FileName");
    txtDoc_FileName->setReadOnly(true); // filled by Browse or a drop, never typed
    txtDoc_Name = core::textBox("txtDoc_Name", 255);
    cmbDoc_Category = core::pickList("cmbDoc_Category");
    cmbDoc_CategoryID = core::pickList("cmbDoc_CategoryID");
    // This list only holds the ids matching cmbDoc_Category and sits in no layout, so it is given
    // the panel as parent and kept hidden. txtDocID and txtDoc_FileType below are handled the same
    // way.
    cmbDoc_CategoryID->setParent(this);
    cmbDoc_CategoryID->hide();
    txtDocID = named(new QLineEdit(this), "txtDocID");
    txtDocID->hide();
    txtDoc_FileType = named(new QLineEdit(this), "txtDoc_FileType");
    txtDoc_FileType->hide();
    for (QWidget* w : {static_cast<QWidget*>(txtDoc_FileName), static_cast<QWidget*>(txtDoc_Name),
                       static_cast<QWidget*>(cmbDoc_Category)})
        w->setFixedWidth(twips(3855));
    btnBrowse = button("Browse", "btnBrowse");
    btnUpdateDocument = button("Update", "btnUpdateDocument");
    btnRemoveDocument = button("Remove", "btnRemoveDocument");
    btnPrintImage = button("Print", "btnPrintImage");
    Command2 = button("<", "Command2");
    Command1 = button(">", "Command1");
    gdViewer = named(new platform::DocumentViewer, "gdViewer");
    // The host decides whether the viewer accepts drops; gdViewer_FileDropped checks the host
    // again before taking a file.
    gdViewer->setAcceptDrops(m_host->takesDroppedFiles());
    gdViewer->setMinimumSize(twips(4815), twips(4000));

    auto* fields = new QGridLayout;
    auto label = [](const QString& text) {
        QLabel* l = core::label(text);
        l->setMinimumWidth(platform::twips(735));
        return l;
    };
    fields->addWidget(label("File:"), 0, 0);
    fields->addWidget(txtDoc_FileName, 0, 1);
    fields->addWidget(label("Name:"), 1, 0);
    fields->addWidget(txtDoc_Name, 1, 1);
    fields->addWidget(label("Category:"), 2, 0);
    fields->addWidget(cmbDoc_Category, 2, 1);
    fields->setColumnStretch(2, 1);
    auto* row1 = new QHBoxLayout;
    for (QPushButton* b : {btnBrowse, btnUpdateDocument, btnRemoveDocument, btnPrintImage})
        row1->addWidget(b);
    row1->addStretch();
    auto* row2 = new QHBoxLayout;
    row2->addWidget(Command2);
    row2->addWidget(Command1);
    row2->addStretch();

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(row1);
    right->addLayout(row2);
    right->addWidget(gdViewer, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fgTree);
    layout->addLayout(right, 1);

    // Wraps a member handler so that each control's signal runs it through core::guarded.
    auto guardedSlot = [this](void (DocumentPanel::*handler)()) {
        return [this, handler] { core::guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(fgTree, &platform::Grid::rowColChange, this, guardedSlot(&DocumentPanel::fgTree_RowColChange));
    connect(fgTree, &platform::Grid::cellDoubleClicked, this, guardedSlot(&DocumentPanel::fgTree_DblClick));
    connect(btnPrintImage, &QPushButton::clicked, this, guardedSlot(&DocumentPanel::btnPrintImage_Click));
    connect(Command1, &QPushButton::clicked, this, guardedSlot(&DocumentPanel::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, guardedSlot(&DocumentPanel::Command2_Click));
    connect(btnBrowse, &QPushButton::clicked, this, guardedSlot(&DocumentPanel::btnBrowse_Click));
    connect(btnUpdateDocument, &QPushButton::clicked, this,
            guardedSlot(&DocumentPanel::btnUpdateDocument_Click));
    connect(btnRemoveDocument, &QPushButton::clicked, this,
            guardedSlot(&DocumentPanel::btnRemoveDocument_Click));
    connect(gdViewer, &platform::DocumentViewer::fileDropped, this,
            [this](const QString& path) { core::guarded([this, path] { gdViewer_FileDropped(path); }); });
    // Every key goes to cmbDoc_Category_KeyPress, and swallow is set for every key afterwards.
    connect(cmbDoc_Category, &platform::PickList::keyPressed, this, [this](int key, bool& swallow) {
        cmbDoc_Category_KeyPress(key);
        swallow = true;
    });
}

void DocumentPanel::FillCategoryList()
{
    cmbDoc_Category->clearItems();
    cmbDoc_CategoryID->clearItems();
    // Both lists take the same categories in the same order, with the id as each item's data.
    // Index i of the visible list therefore finds the id at index i of the hidden one, which
    // fgTree_RowColChange and Update rely on.
    for (const Category& c : categories()) {
        const QString id = QString::number(c.id);
        cmbDoc_Category->addItem(c.name, id);
        cmbDoc_CategoryID->addItem(id, id);
    }
}

void DocumentPanel::ClearDocumentFields()
{
    txtDocID->clear();
    txtDoc_FileName->clear();
    txtDoc_Name->clear();
    txtDoc_FileType->clear();
    // Resetting the flag means a later Update of a stored row or a Browse-chosen file may remove a
    // file of the former type.
    m_fileFromDrop = false;
    cmbDoc_Category->setListIndex(-1);
    gdViewer->CloseDocument();
}

void DocumentPanel::FillDocumentTree()
{
    platform::Hourglass wait;
    // With no record on show, or an id that does not parse, the tree is emptied to no rows and no
    // columns.
    const auto recordId =
        m_host->documentRecordOnShow() ? core::idFromText(m_host->documentRecordId()) : std::nullopt;
    if (!recordId) {
        fgTree->setRows(0);
        fgTree->setCols(0);
        return;
    }
    const HostProfile profile = hostProfile(m_host->documentHostKind());
    std::vector<RootResult> results;
    // Runs one query per root of the host's profile; buildTree merges the results into lines, with
    // bold roots when the profile asks for them.
    for (const TreeRoot& root : profile.roots)
        results.push_back({root.caption, rootEntries(root.query, m_host->documentMapType(), *recordId)});
    const std::vector<TreeLine> lines = buildTree(results, profile.boldRoots);

    // Redraw stays off while rows are added. The scope guard turns it back on on every return, an
    // exception included.
    fgTree->setRedraw(false);
    auto redraw = qScopeGuard([this] { fgTree->setRedraw(true); });
    fgTree->setRows(0);
    fgTree->setCols(kTreeCols);
    fgTree->setFixedCols(0);
    fgTree->setFixedRows(0);
    for (const TreeLine& line : lines) {
        fgTree->addItem(line.cells);
        // addItem appends, so the new line is always the last row.
        const int r = fgTree->rows() - 1;
        // Node lines become subtotal rows at their outline level; document lines keep the default.
        if (line.isNode()) {
            fgTree->setIsSubtotal(r, true);
            fgTree->setRowOutlineLevel(r, line.level);
        }
        if (line.bold)
            fgTree->setCellBold(r, kColName, true);
    }
    // The id columns are hidden and given zero width. fgTree_RowColChange still reads their text.
    for (int c : {kColDocID, kColCatID, kColMapID}) {
        fgTree->setColHidden(c, true);
        fgTree->setColWidth(c, 0);
    }
    fgTree->setColWidth(kColName, platform::twips(4000));
    fgTree->setColWidth(kColType, platform::twips(200));
    fgTree->setColAlignment(kColName, Qt::AlignLeft);
    fgTree->outline(-1);
}

QString DocumentPanel::storedFile() const
{
    // An unparsable id, an unstorable type or an unset folder gives an empty string rather than a
    // path.
    return storedFilePath(gDocumentFolder, txtDocID->text(), txtDoc_FileType->text()).value_or(QString());
}

void DocumentPanel::ShowDocument()
{
    // A file chosen by Browse or a drop takes precedence over the stored file of the selected row.
    const QString file = txtDoc_FileName->text().isEmpty() ? storedFile() : txtDoc_FileName->text();
    const bool present = !file.isEmpty() && core::FileExists(file);
    // A PDF gets no NotFound picture, unlike other types.
    if (isPdfType(txtDoc_FileType->text())) {
        // A missing PDF leaves the viewer as it was.
        if (present) {
            gdViewer->DisplayFromPdfFile(file);
            gdViewer->ZoomFitToView();
        }
        return;
    }
    if (present) {
        gdViewer->DisplayFromFile(file);
        gdViewer->ZoomFitToView();
        return;
    }
    // If the NotFound picture is also missing or no folder is set, the viewer keeps what it
    // showed.
    const QString notFound = notFoundPicturePath(gDocumentFolder);
    if (!notFound.isEmpty() && core::FileExists(notFound)) {
        gdViewer->DisplayFromFile(notFound);
        gdViewer->ZoomFitToView();
    }
}

void DocumentPanel::fgTree_RowColChange()
{
    const int r = fgTree->row();
    // A row whose document id cell is empty, or no row at all, clears the fields and closes the
    // viewer.
    if (r < 0 || fgTree->textMatrix(r, kColDocID).isEmpty()) {
        ClearDocumentFields();
        return;
    }
    platform::Hourglass wait;
    txtDoc_Name->setText(fgTree->textMatrix(r, kColName));
    txtDoc_FileType->setText(fgTree->textMatrix(r, kColType));
    txtDocID->setText(fgTree->textMatrix(r, kColDocID));
    // The category is found by id in the hidden list, and its index is copied to the visible list,
    // which has the same order.
    cmbDoc_CategoryID->setCurrentId(fgTree->textMatrix(r, kColCatID));
    cmbDoc_Category->setListIndex(cmbDoc_CategoryID->listIndex());
    ShowDocument();
}

void DocumentPanel::fgTree_DblClick()
{
    const int r = fgTree->row();
    if (r < 0 || fgTree->textMatrix(r, kColDocID).isEmpty())
        return;
    // Only the stored file is opened with the default application, never a chosen one. Nothing
    // happens when that file is missing.
    const QString path = storedFile();
    if (path.isEmpty() || !core::FileExists(path))
        return;
    platform::openWithDefaultApplication(path);
}

void DocumentPanel::btnPrintImage_Click()
{
    gdViewer->PrintDocument();
}

void DocumentPanel::Command1_Click()
{
    gdViewer->DisplayNextPage();
}

void DocumentPanel::Command2_Click()
{
    gdViewer->DisplayPreviousPage();
}

bool DocumentPanel::takeChosenFile(const QString& path)
{
    const NameAndType nt = nameAndTypeFromPath(path);
    // A refused file leaves the fields unchanged. For Browse they were already cleared.
    if (!isStorableType(nt.type)) {
        platform::MsgBox(
            QStringLiteral("This file cannot be stored: its file type (the text after the last \".\" "
                           "of its name) must be 1 to 10 letters or digits."),
            "Invalid Entry");
        return false;
    }
    // The name is only proposed from the path; the user may edit it before Update.
    txtDoc_FileName->setText(path);
    txtDoc_FileType->setText(nt.type);
    txtDoc_Name->setText(nt.name);
    return true;
}

void DocumentPanel::btnBrowse_Click()
{
    // Clearing before the dialog means that cancelling leaves the panel empty, with the drop flag
    // reset.
    ClearDocumentFields();
    const QString path = platform::getOpenFileName("Select Document", documentFilter(), kDocumentFilterIndex);
    if (path.isEmpty())
        return;
    if (!takeChosenFile(path))
        return;
    ShowDocument();
}

void DocumentPanel::gdViewer_FileDropped(const QString& path)
{
    // Checked again here since the drop reached the panel whatever the viewer's setting.
    if (!m_host->takesDroppedFiles() || path.isEmpty())
        return;
    if (!takeChosenFile(path))
        return;
    // Set only after the file was accepted, so that Update keeps any stored file of the former
    // type.
    m_fileFromDrop = true;
    ShowDocument();
}

void DocumentPanel::btnUpdateDocument_Click()
{
    const auto recordId =
        m_host->documentRecordOnShow() ? core::idFromText(m_host->documentRecordId()) : std::nullopt;
    // The category id comes from the hidden list at the visible list's index.
    const auto categoryId = core::idFromText(cmbDoc_CategoryID->itemText(cmbDoc_Category->listIndex()));
    // Update needs a name, a category with an id and a record on show. It also needs either a
    // stored row (an id) or a chosen file.
    if (txtDoc_Name->text().isEmpty() || cmbDoc_Category->text().isEmpty() || !categoryId || !recordId ||
        (txtDocID->text().isEmpty() && txtDoc_FileName->text().isEmpty())) {
        platform::MsgBox(m_host->missingFieldsMessage(), "Not Enough Information");
        return;
    }
    DocumentChange change;
    // An empty id field gives no id, which makes updateDocument insert a new document.
    change.id = core::idFromText(txtDocID->text());
    change.name = txtDoc_Name->text();
    change.categoryId = *categoryId;
    // A chosen file is stored under its own type, even when a stored row
    // chosen after it put that row's type into the field.
    change.sourcePath = txtDoc_FileName->text();
    change.fileType =
        change.sourcePath.isEmpty() ? txtDoc_FileType->text() : nameAndTypeFromPath(change.sourcePath).type;
    change.mapType = m_host->documentMapType();
    change.mapId = *recordId;
    // A dropped file does not remove the stored file of the former type; a browsed one does.
    change.replaceOldFile = !m_fileFromDrop;
    {
        platform::Hourglass wait;
        const qint64 id = updateDocument(gDocumentFolder, change);
        txtDocID->setText(QString::number(id));
    }
    ClearDocumentFields();
    // The tree is rebuilt so the new or changed row appears under its category.
    FillDocumentTree();
}

void DocumentPanel::btnRemoveDocument_Click()
{
    // Every ending, a refusal or failure included, leaves the fields and the viewer empty.
    auto clear = qScopeGuard([this] { ClearDocumentFields(); });
    const auto recordId =
        m_host->documentRecordOnShow() ? core::idFromText(m_host->documentRecordId()) : std::nullopt;
    const auto docId = core::idFromText(txtDocID->text());
    // Without a record on show or a selected document id, the guard only clears the fields.
    if (!recordId || !docId)
        return;
    if (platform::MsgBox("Are you sure you want to permanently delete the selected Document?",
                         "Delete Confirmation", platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    // Only attachments to other records block deletion. The attachment to this record is deleted
    // with the document.
    if (usesElsewhere(*docId, m_host->documentMapType(), *recordId) != 0) {
        platform::MsgBox("This Document has been used somewhere else. It cannot be deleted.",
                         "Cannot Delete");
        return;
    }
    // Closed before removeDocument deletes the stored file that the viewer may be showing.
    gdViewer->CloseDocument();
    removeDocument(gDocumentFolder, *docId);
    ClearDocumentFields();
    FillDocumentTree();
}

void DocumentPanel::cmbDoc_Category_KeyPress(int& KeyAscii)
{
    // The key is passed on by reference to core::ComboAutoComplete.
    core::ComboAutoComplete(cmbDoc_Category, KeyAscii);
}

} // namespace documents
