#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
OpenResponder& responder()
{
    static OpenResponder r;
    return r;
}
} // namespace

bool openWithDefaultApplication(const QString& path)
{
    if (responder())
        return responder()(path);
    // A file URL goes to the type's registered application (xdg-open), not to the shell.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setOpenResponder(OpenResponder r)
{
    responder() = std::move(r);
}

} // namespace platform
