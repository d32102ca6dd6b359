#pragma once

#include <QString>

namespace core {

class Screen;

// The pop-up commands' hand-over to other screens, found by name at run time.

// The text of the key column in the current row of a navigator's grid; empty
// when the navigator or its grid is not open.
QString popupKey(const QString& navigator, const QString& grid, int column);
// Sets the hidden id list to the key, then chooses the same position in the
// visible list, which loads the record through the screen's own handling.
void selectByHiddenId(Screen* target, const QString& visibleList, const QString& hiddenList,
                      const QString& key);
// Calls the screen's public load procedure (a Q_INVOKABLE taking the key as text, or nothing).
void callWithKey(Screen* target, const char* procedure, const QString& key);
void callWithoutKey(Screen* target, const char* procedure);

} // namespace core
