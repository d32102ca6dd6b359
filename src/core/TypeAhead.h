#pragma once

#include <functional>

class QComboBox;

namespace core {

// Completes what is typed into a pick list from the list's own items. Keys
// that follow each other on the same box within gKeyPressDelay seconds build
// one search text; the first item beginning with it (any letter case) is
// chosen, and the key never reaches the box's own editing (KeyAscii is 0 on
// return). One search state serves the whole program.
void ComboAutoComplete(QComboBox* combo, int& KeyAscii);

// Makes every pick list of the program (platform::PickList) pass the
// characters typed into it to ComboAutoComplete. Start-up calls it once.
void installTypeAhead();

// The same for a plain combo box that is not a pick list: every typed
// character goes to ComboAutoComplete (keys that produce no character, such
// as the arrows, keep their usual effect).
void useTypeAhead(QComboBox* combo);

// The time of day in seconds with fractions; tests put a clock of their own
// in its place (an empty function restores the real one).
using TimeOfDayClock = std::function<double()>;
void setTypeAheadClock(TimeOfDayClock clock);

// Forgets the current search, as at program start (tests).
void resetTypeAhead();

} // namespace core
