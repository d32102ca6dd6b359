#pragma once

#include "core/Screen.h"
#include "core/ScreenWidgets.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace platform {
class MaskedEdit;
class PickList;
} // namespace platform

namespace core {

// "Company Settings": the firm's name and address, the type-ahead delay, the
// tax rate and every charge type's default amount, payer and taxable flag.
class FrmCompanyInfo : public Screen {
    Q_OBJECT
public:
    FrmCompanyInfo();

    void Form_Load() override;

    void btnSave_Click();
    void btnExit_Click();
    void txtKeyPressDelay_LostFocus();

private:
    struct PricingControls {
        platform::MaskedEdit* amount = nullptr; // none for Bus and Driver
        PayerOptions payer;
    };

    void SetupControls();
    void FillForm();
    bool delayAccepted();

    QLineEdit* txtCompany = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtCity = nullptr;
    platform::PickList* cmbState = nullptr;
    QLineEdit* txtZip = nullptr;
    platform::MaskedEdit* txtPhone = nullptr;
    platform::MaskedEdit* txtFax = nullptr;
    QLineEdit* txtWebsite = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtKeyPressDelay = nullptr;
    QLineEdit* txtTaxRate = nullptr;
    std::array<PricingControls, 18> m_pricing{}; // in the order of PricingRows()
    std::array<QCheckBox*, 18> chkTax{};         // indexed by the Tax column number
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace core
