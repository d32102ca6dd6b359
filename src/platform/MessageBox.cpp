#include "platform/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace platform {

namespace {
// The room a title bar takes beside its text: the window icon, the minimise,
// maximise and close buttons and the margins.
constexpr int kTitleBarAllowance = 120;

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
    auto box = std::make_unique<QMessageBox>(parent);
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
