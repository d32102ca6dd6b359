#pragma once

#include "core/Screen.h"

class QComboBox;
class QPushButton;

namespace customers {

// Adds task types: a name typed into the combo box (or picked from it) is
// saved unless a type of that name exists.
class FrmTaskTypeEntry : public core::Screen {
    Q_OBJECT

public:
    FrmTaskTypeEntry();

    void Form_Load() override;
    void FillLists();

    void btnSave_Click();
    void btnExit_Click();

    QComboBox* cmbCategory = nullptr;
    QPushButton *btnSave = nullptr, *btnExit = nullptr;
};

} // namespace customers
