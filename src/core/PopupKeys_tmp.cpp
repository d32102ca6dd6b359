/*
 * Gives the four hand-over functions bodies that do nothing; popupKey returns an empty text.
 */
#include "core/PopupKeys.h"
namespace core {
QString popupKey(const QString&, const QString&, int) { return {}; }
void selectByHiddenId(Screen*, const QString&, const QString&, const QString&) {}
void callWithKey(Screen*, const char*, const QString&) {}
void callWithoutKey(Screen*, const char*) {}
}
