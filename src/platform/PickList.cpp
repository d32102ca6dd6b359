#include "platform/PickList.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QKeyEvent>
#include <QWheelEvent>

namespace platform {

namespace {
constexpr int IdRole = Qt::UserRole;

// A pick list's items: each a text and an id, nothing more. Lists run to
// tens of thousands of items; two strings an item fill in one insertion,
// where an item object per entry cost more than reading them.
class Items : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_texts.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_texts.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_texts[index.row()];
        if (role == IdRole)
            return m_ids[index.row()];
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.row() >= m_texts.size())
            return false;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            m_texts[index.row()] = value.toString();
        else if (role == IdRole)
            m_ids[index.row()] = value.toString();
        else
            return false;
        emit dataChanged(index, index, {role});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    bool insertRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || row > m_texts.size() || count <= 0)
            return false;
        beginInsertRows({}, row, row + count - 1);
        m_texts.insert(row, count, QString());
        m_ids.insert(row, count, QString());
        endInsertRows();
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > m_texts.size())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        m_texts.remove(row, count);
        m_ids.remove(row, count);
        endRemoveRows();
        return true;
    }

    void append(const QStringList& texts, const QStringList& ids)
    {
        const int first = int(m_texts.size());
        beginInsertRows({}, first, first + int(texts.size()) - 1);
        m_texts += texts;
        m_ids += ids;
        endInsertRows();
    }

private:
    QStringList m_texts;
    QStringList m_ids;
};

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
    setModel(new Items(this));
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
    auto* items = dynamic_cast<Items*>(model());
    if (!items || texts.size() != ids.size()) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            addItem(texts[i], ids.value(i));
        return;
    }
    if (texts.isEmpty())
        return;
    const int chosen = currentIndex();
    m_silent = true;
    items->append(texts, ids);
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
