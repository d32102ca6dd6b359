#include "core/Screen.h"

#include <QCloseEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace core {

namespace {
struct Registry {
    QHash<QString, Screens::Factory> factories;
    QHash<QString, QPointer<Screen>> open;
    QStringList requested;
    QPointer<QMdiArea> area;
};

Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

Screen::Screen(const QString& formName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Screen::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    if (QMdiSubWindow* w = subWindow())
        w->setWindowTitle(caption);
}

QMdiSubWindow* Screen::subWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void Screen::Unload()
{
    if (QMdiSubWindow* w = subWindow())
        w->close();
    else
        close();
}

void Screen::setFixedBorder()
{
    QMdiSubWindow* w = subWindow();
    if (!w)
        return;
    // Changing the flags hides the window; it is shown again at its fixed size.
    w->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    w->adjustSize();
    w->setFixedSize(w->size());
    w->show();
}

void Screen::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    // Gone from now on, though Qt deletes the window a moment later: opening
    // the screen again makes a new one.
    auto& open = registry().open;
    if (open.value(objectName()) == this)
        open.remove(objectName());
}

void Screens::registerScreen(const QString& formName, Factory factory)
{
    registry().factories.insert(formName, std::move(factory));
}

bool Screens::isRegistered(const QString& formName)
{
    return registry().factories.contains(formName);
}

void Screens::setMdiArea(QMdiArea* area)
{
    registry().area = area;
}

QMdiArea* Screens::mdiArea()
{
    return registry().area;
}

Screen* Screens::find(const QString& formName)
{
    return registry().open.value(formName);
}

Screen* Screens::load(const QString& formName)
{
    Registry& r = registry();
    r.requested << formName;
    if (Screen* s = r.open.value(formName))
        return s;
    const auto it = r.factories.constFind(formName);
    if (it == r.factories.constEnd())
        return nullptr;
    Screen* s = (*it)();
    r.open.insert(formName, s);
    if (r.area) {
        QMdiSubWindow* w = r.area->addSubWindow(s);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(s->windowTitle());
        w->show();
    } else {
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
    }
    s->Form_Load();
    return s;
}

QStringList Screens::requested()
{
    return registry().requested;
}

void Screens::reset()
{
    Registry& r = registry();
    const auto open = r.open;
    r.open.clear();
    for (const QPointer<Screen>& s : open) {
        if (!s)
            continue;
        if (QMdiSubWindow* w = s->subWindow())
            delete w;
        else
            delete s.data();
    }
    r.requested.clear();
}

} // namespace core
