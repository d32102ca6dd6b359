#pragma once

#include "core/Screen.h"

class QLineEdit;
class QPushButton;

namespace platform {
class PickList;
class RichTextBox;
} // namespace platform

namespace reports {

// "Lease Agreement": a tour's lease as an editable rich-text document, filled
// from a template, saved in the lease folder under the tour number, saved
// anywhere as a copy and printed. The tour editor opens it, calls LoadLease
// and disables itself; closing this screen enables the tour editor again.
class FrmLeaseAgreement : public core::Screen {
    Q_OBJECT
public:
    FrmLeaseAgreement();

    void Form_Load() override;

    // The tour number as decimal text; "0", empty or no number does nothing.
    // Opens the tour's saved lease when there is one; never fills a template.
    Q_INVOKABLE void LoadLease(const QString& TourID);
    // Fills the chosen template for the tour and puts it into the text box. Not saved.
    Q_INVOKABLE void CreateLease();

    void btnRecreate_Click();
    void btnSave_Click();
    void btnSaveToFile_Click();
    void btnPrint_Click();
    void btnExit_Click();

protected:
    void Form_Unload(bool& cancel) override;

private:
    void SetupControls();
    void ReplacePlaceholder(const QString& placeholder, const QString& replacement);

    platform::RichTextBox* rtbLease = nullptr;
    QLineEdit* txtID = nullptr;
    platform::PickList* cmbLeaseTemplate = nullptr;
    platform::PickList* cmbLeaseFileName = nullptr;
    platform::PickList* cmbPrinter = nullptr;
    QPushButton* btnRecreate = nullptr;
    QPushButton* btnSaveToFile = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace reports
