/*
 * Builds the standard controls that screens use, each given its objectName when it is made, plus a
 * few layout and sizing helpers. Most factories return a widget with no parent, which the caller
 * adds to a layout or places with placeAt. layOutChooserEditor instead installs a whole layout on
 * the screen, and payerOptions ties three radio buttons together through a button group owned by
 * the caller's object.
 */
#include "core/ScreenWidgets.h"

#include "platform/DateBox.h"
#include "platform/TextFormat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace core {

namespace {
// Shared by the plain and the select-all text boxes; a maxLength of zero or less leaves Qt's own
// limit.
template <class Box>
Box* limited(Box* box, const QString& name, int maxLength)
{
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}
} // namespace

QLineEdit* textBox(const QString& name, int maxLength)
{
    return limited(new QLineEdit, name, maxLength);
}

platform::SelectAllLineEdit* selectAllBox(const QString& name, int maxLength)
{
    return limited(new platform::SelectAllLineEdit, name, maxLength);
}

platform::MaskedEdit* maskedBox(const QString& name, const char* format)
{
    return named(new platform::MaskedEdit(QString::fromLatin1(format)), name);
}

platform::MaskedEdit* moneyBox(const QString& name)
{
    platform::MaskedEdit* box = maskedBox(name, platform::kMoneyFormat);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QPlainTextEdit* memoBox(const QString& name, int maxLength)
{
    auto* box = named(new QPlainTextEdit, name);
    // Tab moves the focus instead of typing a tab character.
    box->setTabChangesFocus(true);
    // QPlainTextEdit has no length limit, so each change is checked: pasting twelve characters
    // into a ten-character memo keeps the first ten and puts the cursor at the end. Setting the
    // cut text fires textChanged again, but the text then fits, so that second call changes
    // nothing.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString t = box->toPlainText();
        if (t.size() > maxLength) {
            QTextCursor c = box->textCursor();
            box->setPlainText(t.left(maxLength));
            c.setPosition(maxLength);
            box->setTextCursor(c);
        }
    });
    return box;
}

platform::PickList* pickList(const QString& name)
{
    return named(new platform::PickList, name);
}

QDateEdit* datePicker(const QString& name, const QString& caption, const QString& format)
{
    auto* d = named(new platform::DateBox(QDate::currentDate()), name);
    // Screen::datesShown reads this name back to say which box holds a bad date.
    d->setAccessibleName(caption);
    d->setCalendarPopup(true);
    d->setDisplayFormat(format);
    return d;
}

QCheckBox* checkBox(const QString& name, const QString& caption)
{
    return named(new QCheckBox(caption), name);
}

QPushButton* button(const QString& name, const QString& caption)
{
    auto* b = named(new QPushButton(caption), name);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const QString& text)
{
    return new QLabel(text);
}

QLabel* rightLabel(const QString& text)
{
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void layOutChooserEditor(QWidget* screen, const QString& chooserCaption, QWidget* chooser, QWidget* frame,
                         std::initializer_list<QPushButton*> buttons, ButtonsAt at)
{
    auto* top = new QHBoxLayout;
    top->addWidget(label(chooserCaption));
    top->addWidget(chooser, 1);
    auto* row = new QHBoxLayout;
    // A leading stretch pushes the buttons to the right edge; without it they start at the left.
    if (at == ButtonsAt::Right)
        row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    // Passing the screen makes this its layout, so the screen must not have a layout already.
    auto* layout = new QVBoxLayout(screen);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addLayout(row);
    // The last stretch takes any spare height, so the rows keep their natural height at the top.
    layout->addStretch();
}

QLabel* labelAt(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                int height)
{
    QLabel* l = placeAt(named(new QLabel(text), name), parent, left, top, width, height);
    // A caption measured for another font is widened rather than cut off.
    if (l->sizeHint().width() > l->width())
        l->resize(l->sizeHint().width(), l->height());
    return l;
}

void makeReadOnly(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    // The editing background takes the window colour, so the box does not look editable.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    box->setPalette(p);
}

QLineEdit* readOnlyBox(const QString& name, int maxLength)
{
    QLineEdit* box = textBox(name, maxLength);
    makeReadOnly(box);
    return box;
}

void fitLargestAmount(QLineEdit* box)
{
    // As QLineEdit sizes itself, for this text instead of its usual seventeen characters.
    const QFontMetrics fm(box->font());
    const QMargins text = box->textMargins();
    const int cursorAndMargins = 2 * 2 + 1;
    const QSize content(fm.horizontalAdvance(kLargestAmountText) + text.left() + text.right() +
                            cursorAndMargins,
                        fm.height());
    QStyleOptionFrame option;
    option.initFrom(box);
    // A box without a frame gets no frame width, so the style adds nothing for a frame.
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.rect = QRect(QPoint(), content);
    // Only the width is fixed; the height stays free.
    box->setFixedWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, box).width());
}

int PayerOptions::chosen() const
{
    // Checked in this order; the exclusive group lets at most one of them be checked.
    if (contract->isChecked())
        return 0;
    if (driver->isChecked())
        return 1;
    if (client->isChecked())
        return 2;
    return -1;
}

void PayerOptions::choose(int which) const
{
    (which == 0 ? contract : which == 1 ? driver : client)->setChecked(true);
}

PayerOptions payerOptions(const QString& stem, QObject* owner)
{
    PayerOptions o;
    o.contract = named(new QRadioButton(QStringLiteral("Contract")), stem + QLatin1String("Contract"));
    o.driver = named(new QRadioButton(QStringLiteral("Driver Collect")), stem + QLatin1String("Driver"));
    o.client = named(new QRadioButton(QStringLiteral("Client Resp.")), stem + QLatin1String("Client"));
    // A QButtonGroup is exclusive by default, and parenting it to owner ties its lifetime to
    // owner; the buttons themselves have no parent until they are laid out.
    o.group = new QButtonGroup(owner);
    for (QRadioButton* b : {o.contract, o.driver, o.client})
        o.group->addButton(b);
    return o;
}

} // namespace core
