#pragma once

#include "documents/DocumentTree.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace platform {
class DocumentViewer;
class Grid;
class PickList;
} // namespace platform

namespace documents {

// What a record screen (bus, driver, maintenance ticket or action) tells the
// document panel it hosts. The kind gives the map type, the tree's roots,
// whether the roots are bold, whether dropped files are taken and the
// message for missing fields; a host may override the last three.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual HostKind documentHostKind() const = 0;
    // True while a saved record is on show (a bus or driver chosen, a ticket or action saved).
    virtual bool documentRecordOnShow() const = 0;
    // The record's id: Bus.ID, Driver.ID, ServologTicket.ID or ServologAction.ID.
    virtual QString documentRecordId() const = 0;

    virtual QString documentMapType() const { return hostProfile(documentHostKind()).mapType; }
    virtual bool takesDroppedFiles() const { return hostProfile(documentHostKind()).takesDroppedFiles; }
    virtual QString missingFieldsMessage() const
    {
        return hostProfile(documentHostKind()).missingFieldsMessage;
    }
};

// The "Documents" tab of a record screen: the record's documents as a tree
// grouped by category, the viewer, and the fields and buttons that attach,
// change and remove documents. A host puts the panel on its tab, calls
// FillCategoryList() with its own lists, and calls ClearDocumentFields() and
// then FillDocumentTree() when it opens and whenever another record is on show.
class DocumentPanel : public QWidget {
    Q_OBJECT
public:
    // The host must outlive the panel (it is normally the panel's own screen).
    explicit DocumentPanel(DocumentHost* host, QWidget* parent = nullptr);

    void FillCategoryList();
    void ClearDocumentFields();
    void FillDocumentTree();
    void ShowDocument();

    // Event handlers, connected to their controls.
    void fgTree_RowColChange();
    void fgTree_DblClick();
    void btnPrintImage_Click();
    void Command1_Click();
    void Command2_Click();
    void btnBrowse_Click();
    void gdViewer_FileDropped(const QString& path);
    void btnUpdateDocument_Click();
    void btnRemoveDocument_Click();
    void cmbDoc_Category_KeyPress(int& KeyAscii);

private:
    void SetupControls();
    bool takeChosenFile(const QString& path);
    QString storedFile() const;

    DocumentHost* m_host;
    bool m_fileFromDrop = false;

    platform::Grid* fgTree = nullptr;
    QLineEdit* txtDoc_FileName = nullptr;
    QLineEdit* txtDoc_Name = nullptr;
    platform::PickList* cmbDoc_Category = nullptr;
    platform::PickList* cmbDoc_CategoryID = nullptr;
    QLineEdit* txtDocID = nullptr;
    QLineEdit* txtDoc_FileType = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnUpdateDocument = nullptr;
    QPushButton* btnRemoveDocument = nullptr;
    QPushButton* btnPrintImage = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    platform::DocumentViewer* gdViewer = nullptr;
};

} // namespace documents
