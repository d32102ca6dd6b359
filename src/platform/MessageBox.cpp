#include "platform/MessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>

#include <algorithm>
#include <limits>

namespace platform {

namespace {
// The room a title bar takes beside its text: the window icon, the minimise,
// maximise and close buttons and the margins.
constexpr int kTitleBarAllowance = 120;

// Room for the window's title bar and frame, which the window manager adds
// around the box.
constexpr int kFrameAllowance = 48;

// The message's text in a scroll area that asks for the text's own size up
// to `cap` pixels high; past that the text scrolls. The message box sizes
// itself from these hints, as it would from the bare text.
class TextScroll : public QScrollArea {
public:
    explicit TextScroll(QLabel* text)
        : m_text(text)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(text);
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setCap(int cap)
    {
        m_cap = cap;
        updateGeometry();
    }

    QSize sizeHint() const override { return capped(m_text->sizeHint()); }
    QSize minimumSizeHint() const override { return capped(m_text->minimumSizeHint()); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return std::min(textHeight(width), m_cap); }

private:
    int textHeight(int width) const
    {
        return m_text->hasHeightForWidth() ? m_text->heightForWidth(width) : m_text->sizeHint().height();
    }
    QSize capped(QSize size) const
    {
        if (size.height() > m_cap) {
            size.setHeight(m_cap);
            size.rwidth() += verticalScrollBar()->sizeHint().width();
        }
        return size;
    }

    QLabel* m_text;
    int m_cap = std::numeric_limits<int>::max();
};

// A message box that never grows past the screen: a text taller than the
// screen's available height scrolls inside the box, its buttons in sight.
class FittedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // Puts the text in its scroll area; after the last change of the box's
    // icon, which lays the box out anew.
    void scrollText()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!grid || !label || grid->indexOf(label) < 0)
            return;
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &col, &rows, &cols);
        grid->removeWidget(label);
        m_scroll = new TextScroll(label);
        grid->addWidget(m_scroll, row, col, rows, cols);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        const QRect room = screen()->availableGeometry();
        const int most = room.height() - kFrameAllowance;
        if (m_scroll) {
            // Whatever the box holds besides its text: the buttons, margins and spacing.
            auto* grid = static_cast<QGridLayout*>(layout());
            const QMargins m = grid->contentsMargins();
            const auto* buttonRow = findChild<QDialogButtonBox*>();
            const int buttonsHigh = buttonRow ? buttonRow->sizeHint().height() : 0;
            m_scroll->setCap(most - m.top() - m.bottom() - grid->rowCount() * grid->verticalSpacing() -
                             buttonsHigh);
        }
        QMessageBox::showEvent(event); // sizes the box to its text
        if (height() > most)
            setFixedHeight(most);
        // Centred over its window it could reach past the screen's edges.
        if (y() + height() + kFrameAllowance > room.bottom() + 1 || y() < room.top())
            move(x(), std::max(room.top(), room.bottom() + 1 - height() - kFrameAllowance));
    }

private:
    TextScroll* m_scroll = nullptr;
};

MsgResponder& responder()
{
    static MsgResponder r;
    return r;
}
} // namespace

QString defaultTitle()
{
    return QStringLiteral("Zelvanto");
}

void setMsgResponder(MsgResponder r)
{
    responder() = std::move(r);
}

std::unique_ptr<QMessageBox> makeMessageBox(const Message& m, QWidget* parent)
{
    auto box = std::make_unique<FittedMessageBox>(parent);
    box->setWindowTitle(m.title);
    box->setText(m.text);
    switch (m.icon) {
    case MsgIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Exclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    }
    if (m.buttons == MsgButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    // A message box sizes itself to its text and buttons only; a title wider
    // than that would be cut in the title bar. The title bar's text is bold in
    // most window managers and shares the bar with the icon and the buttons.
    QFont bold = box->font();
    bold.setBold(true);
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(m.title) + kTitleBarAllowance;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box->scrollText();
    return box;
}

MsgResult MsgBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    const Message m{text, title.isEmpty() ? defaultTitle() : title, buttons, icon};
    if (responder())
        return responder()(m);
    const std::unique_ptr<QMessageBox> box = makeMessageBox(m, QApplication::activeWindow());
    const int answer = box->exec();
    if (buttons == MsgButtons::YesNo)
        return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    return MsgResult::OK;
}

} // namespace platform
