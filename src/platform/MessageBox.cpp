#include "platform/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>

#include <algorithm>

namespace platform {

namespace {
// The room a title bar takes beside its text: the window icon, the minimise,
// maximise and close buttons and the margins.
constexpr int kTitleBarAllowance = 120;

// Room for the window's title bar and frame, which the window manager adds
// around the box.
constexpr int kFrameAllowance = 48;

// The message's text in a scroll area, once the box has found it taller
// than the screen leaves room for. The box measures its text again on every
// change of its layout, toggling the text's word wrap, and would not see the
// text's new sizes through the area: so the area asks for the width the box
// first gave the text (and a scroll bar) and for `cap` pixels of height,
// whatever the text's wrap.
class TextScroll : public QScrollArea {
public:
    TextScroll(QLabel* text, int width, int cap)
        : m_size(width, cap)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(text);
    }

    QSize sizeHint() const override { return m_size + QSize(verticalScrollBar()->sizeHint().width(), 0); }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QSize m_size;
};

// A message box that never grows past the screen: a text taller than the
// screen's available height scrolls inside the box, its buttons in sight.
// Any other text is laid out as in any message box.
class FittedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // sizes the box to its text
        const QRect room = screen()->availableGeometry();
        const int most = room.height() - kFrameAllowance;
        if (height() > most) {
            scrollText(height() - most);
            if (height() > most)
                setFixedHeight(most);
        }
        // Centred over its window it could reach past the screen's edges.
        if (y() + height() + kFrameAllowance > room.bottom() + 1 || y() < room.top())
            move(x(), std::max(room.top(), room.bottom() + 1 - height() - kFrameAllowance));
    }

private:
    // Puts the text in a scroll area, as wide as the box laid it out and
    // `excess` pixels shorter.
    void scrollText(int excess)
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (m_scroll || !grid || !label || grid->indexOf(label) < 0)
            return;
        grid->activate();
        const QSize shown = label->size();
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &col, &rows, &cols);
        grid->removeWidget(label);
        m_scroll = new TextScroll(label, shown.width(), std::max(shown.height() - excess, 0));
        grid->addWidget(m_scroll, row, col, rows, cols);
        m_scroll->show(); // now, for the layout below to count it
        // The box lays itself out anew now, as on any change of its contents.
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &relayout);
    }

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
