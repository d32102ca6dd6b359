#pragma once

#include <QComboBox>
#include <QStringList>

#include <functional>

namespace platform {

// A pick list: a combo box that holds only its own items, each paired with an
// id (a record key as text). Its text is empty or one of its items. Its one
// notification is clicked(), raised whenever the chosen position changes, by
// the user (mouse, arrow keys, a typed key) or by the program (setListIndex,
// setCurrentId, setText). The program's setting raises it even when the
// position stays the same; the user choosing the item already chosen does not.
// Filling, emptying and removing items never raise it, and adding items
// chooses none. It works the same when kept hidden, as a plain id list.
class PickList : public QComboBox {
    Q_OBJECT

public:
    explicit PickList(QWidget* parent = nullptr);

    // These hide QComboBox's own, which would choose or unchoose silently.
    void addItem(const QString& text, const QString& id = QString());
    void addItems(const QStringList& texts);
    // Adds the items with their ids (ids.size() == texts.size()) in one go:
    // a list of thousands fills in one insertion.
    void addItems(const QStringList& texts, const QStringList& ids);
    void removeItem(int index);
    void clear() { clearItems(); }
    void clearItems();

    int listCount() const { return count(); }
    QStringList ids() const;
    QString idAt(int index) const;
    QString currentId() const;
    // Chooses the item with that id, or none when no item has it.
    void setCurrentId(const QString& id);

    int listIndex() const { return currentIndex(); }
    // -1 chooses none. An index out of range changes nothing.
    void setListIndex(int index);
    QString text() const { return currentText(); }
    // Chooses the first item whose text equals `text` regardless of case, or none.
    void setText(const QString& text);
    // The first item, from the top, whose text begins with `prefix` regardless of case; -1 when none.
    int findPrefix(const QString& prefix) const;

    // The program's type-ahead, set once for every pick list: a typed character
    // that no keyPressed handler swallowed goes to it with the list (also while
    // the list is open) and is consumed. Keys held with Ctrl, Alt or Meta stay
    // the window's. An empty function restores the one-letter choice.
    using TypeAhead = std::function<void(PickList* list, int& keyAscii)>;
    static void setTypeAhead(TypeAhead typeAhead);
    // Leaves this one list out of the program's type-ahead: a typed character
    // then chooses the first item beginning with it, and other keys (Enter
    // among them) keep their usual effect.
    void setTypeAheadEnabled(bool enabled) { m_typeAheadEnabled = enabled; }

signals:
    void clicked();
    // Raised for every key that types a character, with its code, before the
    // list handles it; a handler that sets `swallow` keeps it from the list.
    // Unswallowed, a printable key chooses the first item beginning with it.
    void keyPressed(int asciiKey, bool& swallow);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isDialogKey(const QKeyEvent* event);
    bool typeAhead(QKeyEvent* event);
    bool m_silent = false;
    bool m_typeAheadEnabled = true;
};

} // namespace platform
