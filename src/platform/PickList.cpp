#include "platform/PickList.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QWheelEvent>

namespace platform {

namespace {
constexpr int IdRole = Qt::UserRole;

PickList::TypeAhead& typeAheadFunction()
{
    static PickList::TypeAhead f;
    return f;
}
} // namespace

void PickList::setTypeAhead(TypeAhead typeAhead)
{
    typeAheadFunction() = std::move(typeAhead);
}

PickList::PickList(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_silent)
            emit clicked();
    });
    // Keys typed while the list is open reach its view, not the box.
    view()->installEventFilter(this);
}

void PickList::addItem(const QString& text, const QString& id)
{
    const int chosen = currentIndex();
    m_silent = true;
    QComboBox::addItem(text, id);
    // The combo box chooses the first item added to an empty list; a pick list does not.
    if (currentIndex() != chosen)
        setCurrentIndex(chosen);
    m_silent = false;
}

void PickList::addItems(const QStringList& texts)
{
    addItems(texts, QStringList(texts.size(), QString()));
}

void PickList::addItems(const QStringList& texts, const QStringList& ids)
{
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (!items || texts.size() != ids.size()) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            addItem(texts[i], ids.value(i));
        return;
    }
    if (texts.isEmpty())
        return;
    const int chosen = currentIndex();
    m_silent = true;
    // The items QComboBox::addItem would make, inserted as one block of rows.
    QList<QStandardItem*> rows;
    rows.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* item = new QStandardItem(texts[i]);
        item->setData(ids[i], IdRole);
        rows << item;
    }
    items->invisibleRootItem()->appendRows(rows);
    if (currentIndex() != chosen)
        setCurrentIndex(chosen);
    m_silent = false;
}

void PickList::removeItem(int index)
{
    if (index < 0 || index >= count())
        return;
    const int chosen = currentIndex();
    m_silent = true;
    QComboBox::removeItem(index);
    setCurrentIndex(chosen == index ? -1 : chosen > index ? chosen - 1 : chosen);
    m_silent = false;
}

void PickList::clearItems()
{
    m_silent = true;
    QComboBox::clear();
    m_silent = false;
}

QStringList PickList::ids() const
{
    QStringList list;
    list.reserve(count());
    for (int i = 0; i < count(); ++i)
        list << itemData(i, IdRole).toString();
    return list;
}

QString PickList::idAt(int index) const
{
    return index >= 0 && index < count() ? itemData(index, IdRole).toString() : QString();
}

QString PickList::currentId() const
{
    return idAt(currentIndex());
}

void PickList::setCurrentId(const QString& id)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, IdRole).toString() == id) {
            setListIndex(i);
            return;
        }
    }
    setListIndex(-1);
}

void PickList::setListIndex(int index)
{
    if (index < -1 || index >= count()) {
        qWarning("PickList::setListIndex: %d is out of range (%d items)", index, count());
        return;
    }
    // Setting the position from the program is a choice like the mouse's: the
    // screen's click handler runs (and reloads the record) even when the
    // position stays the same.
    if (index == currentIndex()) {
        if (!m_silent)
            emit clicked();
        return;
    }
    setCurrentIndex(index);
}

void PickList::setText(const QString& text)
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            return;
        }
    }
    setListIndex(-1);
}

int PickList::findPrefix(const QString& prefix) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return -1;
}

bool PickList::isDialogKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
}

void PickList::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (!typed.isEmpty() && !isDialogKey(event)) {
        bool swallow = false;
        emit keyPressed(typed.at(0).unicode(), swallow);
        if (swallow || typeAhead(event)) {
            event->accept();
            return;
        }
        // The list never takes free text: a character only moves the choice.
        if (typed.at(0).isPrint()) {
            const int i = findPrefix(typed.left(1));
            if (i >= 0)
                setCurrentIndex(i);
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

bool PickList::typeAhead(QKeyEvent* event)
{
    if (!m_typeAheadEnabled || !typeAheadFunction() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Enter and Esc keep their usual meaning: they close an open list, and on a
    // closed one Enter reaches the screen's default button.
    if (isDialogKey(event))
        return false;
    int keyAscii = event->text().at(0).unicode();
    typeAheadFunction()(this, keyAscii);
    return true;
}

bool PickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
            !isDialogKey(key)) {
            bool swallow = false;
            emit keyPressed(key->text().at(0).unicode(), swallow);
            if (swallow)
                return true;
            if (typeAhead(key)) {
                // The open list's highlight follows the choice.
                if (currentIndex() >= 0)
                    view()->setCurrentIndex(model()->index(currentIndex(), modelColumn()));
                return true;
            }
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void PickList::wheelEvent(QWheelEvent* event)
{
    // Scrolling a form over a list must not choose another record.
    event->ignore();
}

} // namespace platform
