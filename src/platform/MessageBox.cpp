#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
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

MsgResult MsgBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    const Message m{text, title.isEmpty() ? defaultTitle() : title, buttons, icon};
    if (responder())
        return responder()(m);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.title);
    box.setText(m.text);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgResult::OK;
}

} // namespace platform
