/*
 * Shows an exception to the user in a critical message box, and runs a piece of work under a catch
 * that reports any std::exception this way and returns false instead of letting it escape.
 */
#include "core/Errors.h"

#include "platform/MessageBox.h"
#include "platform/db/Database.h"

namespace core {

void reportError(const std::exception& e)
{
    QString text;
    // A database error that carries a code reads "Error <code>: <text>"; one without a code, like
    // any other exception, reads "Error: <text>".
    if (const auto* dbe = dynamic_cast<const db::Error*>(&e))
        text = dbe->code().isEmpty() ? QStringLiteral("Error: %1").arg(dbe->text())
                                     : QStringLiteral("Error %1: %2").arg(dbe->code(), dbe->text());
    else
        text = QStringLiteral("Error: %1").arg(QString::fromLocal8Bit(e.what()));
    platform::MsgBox(text, QString(), platform::MsgButtons::OK, platform::MsgIcon::Critical);
}

bool guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

} // namespace core
