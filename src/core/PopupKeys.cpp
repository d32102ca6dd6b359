/*
 * Carries a record's key from one open screen to another, both found by name at run time. popupKey
 * reads the key from the current row of a navigator's grid; selectByHiddenId or the call helpers
 * then hand it to the target screen, either by choosing a list position or by invoking a procedure
 * by name.
 */
#include "core/PopupKeys.h"

#include "core/Screen.h"
#include "platform/Grid.h"
#include "platform/PickList.h"

#include <QComboBox>

namespace core {

QString popupKey(const QString& navigator, const QString& grid, int column)
{
    Screen* nav = Screens::find(navigator);
    if (!nav)
        return {};
    auto* g = nav->findChild<platform::Grid*>(grid);
    // Rows before fixedRows are headings, so a current row among them, or one past the last row,
    // gives no key.
    if (!g || g->row() < g->fixedRows() || g->row() >= g->rows())
        return {};
    return g->textMatrix(g->row(), column);
}

void selectByHiddenId(Screen* target, const QString& visibleList, const QString& hiddenList,
                      const QString& key)
{
    auto* visible = target->findChild<platform::PickList*>(visibleList);
    if (!visible)
        return;
    // A screen may keep its ids in a hidden list of their own, or in the visible list's id column.
    if (auto* hidden = target->findChild<QComboBox*>(hiddenList)) {
        hidden->setCurrentIndex(hidden->findText(key));
        if (hidden->currentIndex() >= 0)
            visible->setListIndex(hidden->currentIndex());
        return;
    }
    const int index = visible->ids().indexOf(key);
    if (index >= 0)
        visible->setListIndex(index);
}

void callWithKey(Screen* target, const char* procedure, const QString& key)
{
    QMetaObject::invokeMethod(target, procedure, Qt::DirectConnection, Q_ARG(QString, key));
}

void callWithoutKey(Screen* target, const char* procedure)
{
    QMetaObject::invokeMethod(target, procedure, Qt::DirectConnection);
}

} // namespace core
