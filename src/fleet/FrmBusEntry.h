/*
 * Declares the "Truck/Trailer Entry/Edit" record screen, which derives from RecordScreen and
 * overrides its Form_Load, FillLists, FillForm and ClearForm. Choosing a bus in cmbBus loads its
 * fields, its documents and its maintenance grid, and the saved bus's id in txtID is what the
 * picture and save handlers read. Several controls work in pairs or triples matched by index
 * rather than by value: cmbOwner with cmbOwnerID, the driver lists with cmbDriverID, and the three
 * picture lists row by row. Code that adds to one member of a set must add to the others in the
 * same order.
 */
#pragma once

#include "fleet/RecordScreen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Grid;
class ImageBox;
class MaskedEdit;
class PickList;
} // namespace platform

namespace fleet {

// "Truck/Trailer  Entry/Edit": the buses and trailers, with their pictures on
// the first tab, their documents on the second and their maintenance fields
// on the third.
class FrmBusEntry : public RecordScreen {
    Q_OBJECT
public:
    FrmBusEntry();

    void Form_Load() override;

    void FillLists() override;
    void FillForm() override;
    void ClearForm() override;
    // The picture panel's list of the bus shown in txtID.
    void LoadImageList();
    // The maintenance fields of the chosen bus (see FieldGridHook).
    void LoadFieldGrid();

    // Event handlers, connected to their controls.
    void cmbBus_Click();
    void cmbBus_KeyPress(int& KeyAscii);
    void cmbOwner_KeyPress(int& KeyAscii);
    void cmbState_KeyPress(int& KeyAscii);
    void btnNew_Click();
    void btnSave_Click();
    void btnExit_Click();
    void txtCommAmount_LostFocus();
    void txtCommPercent_LostFocus();
    void btnSaveServolog_Click();
    // The picture panel's.
    void btnLoadPic_Click();
    void btnAddImage_Click();
    void btnRemove_Click();
    void lstImages_Click();

private:
    void SetupControls();
    void SetupTruckInfo(QWidget* page);
    void SetupPictures(QWidget* page);
    void SetupServolog(QWidget* page);
    void connectHandlers();
    void ClearPictureFields();
    // Chooses the driver with this id in the given list and in cmbDriverID, appending the driver
    // to all three driver lists when absent; no id clears the list's choice.
    void chooseDefaultDriver(platform::PickList* list, const std::optional<qint64>& driverId);
    // The id stored in cmbDriverID at the list's chosen index, or no id when the list shows
    // nothing or "N/A".
    std::optional<qint64> defaultDriverOf(const platform::PickList* list) const;

    // The bus chooser, whose click handler loads the chosen bus into the form.
    platform::PickList* cmbBus = nullptr;

    QLineEdit* txtID = nullptr;
    QLineEdit* txtName = nullptr;
    platform::PickList* cmbType = nullptr;
    QLineEdit* txtModel = nullptr;
    QLineEdit* txtVIN = nullptr;
    QLineEdit* txtTag = nullptr;
    platform::PickList* cmbState = nullptr;
    platform::PickList* cmbOwner = nullptr;
    // Owner ids matched to cmbOwner by index: the owner is chosen through this list and read back
    // from it at cmbOwner's index.
    platform::PickList* cmbOwnerID = nullptr;
    QLineEdit* txtBunks = nullptr;
    platform::MaskedEdit* txtLease = nullptr;
    platform::MaskedEdit* txtCommPercent = nullptr;
    platform::MaskedEdit* txtCommAmount = nullptr;
    platform::MaskedEdit* txtSatellite = nullptr;
    platform::MaskedEdit* txtInternet = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QLineEdit* txtFrontSatAccCard = nullptr;
    QLineEdit* txtRearSatAccCard = nullptr;
    QLineEdit* txtInternetCard = nullptr;
    QLineEdit* txtDriverXMID = nullptr;
    platform::PickList* cmbDriver = nullptr;
    platform::PickList* cmbAddDriver = nullptr;
    // Driver ids matched by index to both cmbDriver and cmbAddDriver, with "N/A" at index 0 of all
    // three.
    platform::PickList* cmbDriverID = nullptr;
    QCheckBox* chkInactive = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;

    // The picture panel.
    platform::ImageBox* imgPic = nullptr;
    // With txtImageID and txtFileType, the picture now in imgPic; txtImageID stays empty for a
    // picture loaded from a file and not yet stored.
    QLineEdit* txtImageName = nullptr;
    QLineEdit* txtImageID = nullptr;
    QLineEdit* txtFileType = nullptr;
    // With lstImagesID and lstImagesType, one row per stored picture; row i of each list describes
    // the same picture.
    QListWidget* lstImages = nullptr;
    QListWidget* lstImagesID = nullptr;
    QListWidget* lstImagesType = nullptr;
    QPushButton* btnLoadPic = nullptr;
    QPushButton* btnAddImage = nullptr;
    QPushButton* btnRemove = nullptr;

    platform::Grid* vsfgServolog = nullptr;
    QPushButton* btnSaveServolog = nullptr;
    QPushButton* btnPrintServolog = nullptr;
};

} // namespace fleet
