/*
 * Keeps one replaceable source of the current time in a function-local static, and trims every
 * reading to whole seconds.
 */
#include "maintenance/Clock.h"

namespace maintenance {

namespace {
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QDateTime now()
{
    const QDateTime t = clock() ? clock()() : QDateTime::currentDateTime();
    // Rebuilding the time from hour, minute and second drops the milliseconds, so 10:15:30.742
    // becomes 10:15:30.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

QDate today()
{
    return now().date();
}

void setClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

} // namespace maintenance
