#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// The moment the maintenance screens stamp and test against: the machine's
// clock, or one a test puts in its place.
namespace maintenance {

// Now, to the second.
QDateTime now();
QDate today();

// An empty function restores the machine's clock.
void setClock(std::function<QDateTime()> clock);

} // namespace maintenance
