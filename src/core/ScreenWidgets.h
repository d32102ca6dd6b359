#pragma once

#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/Twips.h"

#include <QString>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The controls every screen makes, each named with its documented control
// name (objectName), so that callers and tests find it by that name. Screens
// laid out in a layout add them there; screens laid out at fixed positions
// give them a twip rectangle with placeAt.
namespace core {

// Names the widget and returns it, for controls no helper below makes.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Puts the widget on `parent` at a rectangle given in twips.
template <class W>
W* placeAt(W* widget, QWidget* parent, int left, int top, int width, int height)
{
    widget->setParent(parent);
    widget->setGeometry(platform::twipsRect(left, top, width, height));
    return widget;
}

// A text box that takes no more characters than its column holds (0: no limit).
QLineEdit* textBox(const QString& name, int maxLength = 0);
// A text box that selects its whole text when entered, by the keyboard or the mouse.
platform::SelectAllLineEdit* selectAllBox(const QString& name, int maxLength = 0);
// A box shown through a display format when it has no focus (phone, money, ...).
platform::MaskedEdit* maskedBox(const QString& name, const char* format);
// A right-aligned box shown through the money format.
platform::MaskedEdit* moneyBox(const QString& name);
// Several lines of free text, cut to maxLength characters; Tab moves on.
QPlainTextEdit* memoBox(const QString& name, int maxLength);
platform::PickList* pickList(const QString& name);
// A date box (platform::DateBox) with its calendar drop-down, set to today.
// The caption is the field's name as the user knows it (its label): messages
// about the box name it so (Screen::datesShown).
QDateEdit* datePicker(const QString& name, const QString& caption,
                      const QString& format = QStringLiteral("MM/dd/yyyy"));
// The short form some screens' date boxes show.
inline const QString kShortDateBox = QStringLiteral("M/d/yyyy");
QCheckBox* checkBox(const QString& name, const QString& caption);
// A command button; Enter in a box of the screen does not press it unless
// the screen makes it its default button (Screen::setDefaultButton).
QPushButton* button(const QString& name, const QString& caption);
// A caption in front of a box.
QLabel* label(const QString& text);
// A caption right-aligned against the box it names.
QLabel* rightLabel(const QString& text);
// The small list editors' layout on `screen`: the chooser row (its caption
// and list), the record's frame below it, then the command buttons in their
// order (at the right, or from the left), the rest of the height left empty.
enum class ButtonsAt { Right, Left };
void layOutChooserEditor(QWidget* screen, const QString& chooserCaption, QWidget* chooser, QWidget* frame,
                         std::initializer_list<QPushButton*> buttons, ButtonsAt at = ButtonsAt::Right);
// A named caption at a twip rectangle on `parent`.
QLabel* labelAt(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                int height);

// A computed box: read-only, skipped by Tab and drawn on the window colour.
void makeReadOnly(QLineEdit* box);
// A text box made read-only so.
QLineEdit* readOnlyBox(const QString& name, int maxLength = 0);

// The widest text a money box shows: the largest amount the system writes
// (15 significant digits, cents included) through the money format.
inline const QString kLargestAmountText = QStringLiteral("($9,999,999,999,999.99)");
// Makes the box exactly wide enough to show that text in its own font.
void fitLargestAmount(QLineEdit* box);

// The three payer options of a charge, "Contract", "Driver Collect" and
// "Client Resp.", named stem + "Contract" / "Driver" / "Client"; exactly one
// of them can be chosen. Laid out by the caller.
struct PayerOptions {
    QRadioButton* contract = nullptr;
    QRadioButton* driver = nullptr;
    QRadioButton* client = nullptr;
    QButtonGroup* group = nullptr;

    // 0 Contract, 1 Driver Collect, 2 Client Resp., -1 none chosen.
    int chosen() const;
    // Chooses by the same numbers; any other number chooses Client Resp.
    void choose(int which) const;
};
// `owner` keeps the button group.
PayerOptions payerOptions(const QString& stem, QObject* owner);

} // namespace core
