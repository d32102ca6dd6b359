#pragma once

#include <QString>

// A bus's current miles: its maintenance value of field 30, kept as plain
// numeric text and read leniently.
namespace core {

inline constexpr int kCurrentMilesField = 30;

// True when Miles is not below the bus's current miles, and always when the
// bus has none yet. Both readings are read by their whole value ("1,300"
// and "$1,300" are 1300); another text by its leading number (a stored NULL
// or a text without a number counts as 0).
bool IsValidMileage(const QString& BusID, const QString& Miles);

// Makes Miles the bus's current miles: updates the bus's field-30 value (edit
// stamps) or adds it (entry and edit stamps), in one transaction. The
// reading is stored as the plain decimal text of its whole value.
void SaveBusCurrentMiles(const QString& BusID, const QString& Miles);

} // namespace core
