#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// Every message box of the system goes through MsgBox, so that tests can
// script the answers and read what was shown.
namespace platform {

enum class MsgButtons { OK, YesNo };
enum class MsgIcon { None, Exclamation, Question, Critical, Information };
enum class MsgResult { OK, Yes, No };

struct Message {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
};

// The program's default title, used when a message gives none.
QString defaultTitle();

MsgResult MsgBox(const QString& text, const QString& title = QString(), MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None);

// The dialog MsgBox shows for a message, not yet shown: at least as wide as
// its title needs, so that the window's title bar shows the title whole.
std::unique_ptr<QMessageBox> makeMessageBox(const Message& message, QWidget* parent);

// Replaces the real dialog (tests); an empty function restores it.
using MsgResponder = std::function<MsgResult(const Message&)>;
void setMsgResponder(MsgResponder responder);

} // namespace platform
