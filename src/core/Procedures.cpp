#include "core/Procedures.h"

#include <QHash>

namespace core {

namespace {
QHash<QString, std::function<void()>>& procedures()
{
    static QHash<QString, std::function<void()>> p;
    return p;
}

QStringList& requestedNames()
{
    static QStringList r;
    return r;
}
} // namespace

void Procedures::registerProcedure(const QString& name, std::function<void()> procedure)
{
    procedures().insert(name, std::move(procedure));
}

bool Procedures::isRegistered(const QString& name)
{
    return procedures().contains(name);
}

bool Procedures::run(const QString& name)
{
    requestedNames() << name;
    const auto it = procedures().constFind(name);
    if (it == procedures().constEnd())
        return false;
    (*it)();
    return true;
}

QStringList Procedures::requested()
{
    return requestedNames();
}

void Procedures::reset()
{
    requestedNames().clear();
}

} // namespace core
