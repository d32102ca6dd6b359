// The bus screen's picture panel: the bus's picture list, loading a picture
// from a file, storing it, showing a stored one and removing one.
#include "fleet/FrmBusEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "documents/DocumentFiles.h"
#include "fleet/BusPictures.h"
#include "platform/FileDialogs.h"
#include "platform/FileError.h"
#include "platform/Hourglass.h"
#include "platform/ImageBox.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace fleet {

using namespace core;

namespace {

// Text made only of spaces counts as blank.
bool isBlank(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

void refuseWithoutBus()
{
    platform::MsgBox("You do not have a Bus/Trailer selected or have not saved the current Bus/Trailer.",
                     "No Bus Selected");
}

void refusePicture(const QString& text)
{
    platform::MsgBox(text, "Invalid Picture", platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

} // namespace

// Clears only the current picture; the three picture lists keep their rows.
void FrmBusEntry::ClearPictureFields()
{
    txtFileType->clear();
    txtImageName->clear();
    txtImageID->clear();
    imgPic->Clear();
}

void FrmBusEntry::LoadImageList()
{
    // The lists are emptied before the id check, so a bus that is not saved shows an empty panel.
    ClearPictureFields();
    lstImages->clear();
    lstImagesID->clear();
    lstImagesType->clear();
    const auto busId = idFromText(txtID->text());
    if (!busId)
        return;
    // All three lists get one row per picture, in the same order, which lstImages_Click relies on
    // to match rows.
    for (const BusPicture& p : busPictures(*busId)) {
        lstImages->addItem(p.name);
        lstImagesID->addItem(p.id);
        lstImagesType->addItem(p.fileType);
    }
}

void FrmBusEntry::btnLoadPic_Click()
{
    // The message is shown only after the Hourglass scope closes, so the wait cursor is gone while
    // the box is open.
    QString refusal;
    {
        platform::Hourglass wait;
        // From here on the screen holds no stored picture, whatever the dialog brings.
        ClearPictureFields();
        const QString path = platform::getOpenFileName("Select Image", pictureFilter(), kPictureFilterIndex);
        // A cancelled dialog returns with the panel already empty.
        if (path.isEmpty())
            return;
        const documents::NameAndType nt = documents::nameAndTypeFromPath(path);
        // The type names the stored file, so it must make a safe file name.
        if (!documents::isStorableType(nt.type)) {
            refusal = QStringLiteral("The file %1 cannot be used as a picture: its file type must be 1 to 10 "
                                     "letters or digits.")
                          .arg(path);
        } else {
            try {
                // The picture is loaded, set to full quality, named, then scaled to the size
                // pictureResize gives for its own width and height.
                imgPic->LoadFromFile(path);
                imgPic->setQuality(100);
                txtFileType->setText(nt.type);
                txtImageName->setText(nt.name);
                const auto [width, height] = pictureResize(imgPic->ImageWidth(), imgPic->ImageHeight());
                imgPic->Resize(width, height);
            } catch (const platform::FileError& e) {
                // A failed load leaves no half-filled fields behind.
                ClearPictureFields();
                refusal = QString::fromLocal8Bit(e.what());
            }
        }
    }
    if (!refusal.isEmpty())
        refusePicture(refusal);
}

void FrmBusEntry::btnAddImage_Click()
{
    const auto busId = idFromText(txtID->text());
    // A picture can be stored only for a bus that has been saved and so has an id in txtID.
    if (!busId) {
        refuseWithoutBus();
        return;
    }
    // Both a name and a type are needed, so a picture must have been loaded or chosen from the
    // list.
    if (isBlank(txtImageName) || isBlank(txtFileType)) {
        platform::MsgBox("You must enter an Image name before updating.", "No Image Name");
        return;
    }
    // The row and the file are stored together or not at all.
    storeBusPicture(gImageFolder, idFromText(txtImageID->text()), *busId, txtImageName->text(),
                    txtFileType->text(), *imgPic);
    // Reloading also clears the picture fields, so after a store the panel shows only the
    // refreshed list.
    LoadImageList();
}

void FrmBusEntry::btnRemove_Click()
{
    if (!idFromText(txtID->text())) {
        refuseWithoutBus();
        return;
    }
    // A picture loaded but never stored has no row to remove.
    const auto imageId = idFromText(txtImageID->text());
    // The image id is empty for a picture loaded from a file, which is refused here like having
    // nothing chosen.
    if (isBlank(txtImageName) || isBlank(txtFileType) || !imageId) {
        platform::MsgBox("You must select an Image name before removing.", "No Image Name");
        return;
    }
    deleteBusPicture(*imageId);
    LoadImageList();
}

void FrmBusEntry::lstImages_Click()
{
    const int at = lstImages->currentRow();
    // No selection gives -1, and a row missing from either parallel list is ignored.
    if (at < 0 || at >= lstImagesID->count() || at >= lstImagesType->count())
        return;
    const QString id = lstImagesID->item(at)->text();
    const QString type = lstImagesType->item(at)->text();
    const auto path = picturePath(gImageFolder, id, type);
    // Built from an empty path when there is none; that case is refused just below, before the
    // file is used.
    const QFileInfo file(path.value_or(QString()));
    // Cleared before the check, so a missing or hidden file leaves the panel empty.
    ClearPictureFields();
    if (!path || !file.isFile() || file.isHidden())
        return;
    imgPic->LoadFromFile(*path);
    txtImageName->setText(lstImages->item(at)->text());
    txtImageID->setText(id);
    txtFileType->setText(type);
}

} // namespace fleet
