#include "core/TypeAhead.h"

#include "core/Globals.h"
#include "platform/PickList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTime>

namespace core {

namespace {

struct TypeAheadState {
    double lastKeystroke = 0.0;
    QString searchText;
    // The box the search text belongs to. A guarded pointer, so a box that was
    // closed and another created at the same address never share a search.
    QPointer<QComboBox> searchWindow;
};

TypeAheadState& state()
{
    static TypeAheadState s;
    return s;
}

TimeOfDayClock& clockFunction()
{
    static TimeOfDayClock c;
    return c;
}

double timeOfDay()
{
    if (clockFunction())
        return clockFunction()();
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

// Sends the typed characters of a combo box (and of its open list) through the
// type-ahead and swallows them.
class TypeAheadFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        // Shortcuts and Ctrl/Alt combinations are the window's, not the search's.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        QComboBox* combo = qobject_cast<QComboBox*>(watched);
        if (!combo)
            combo = qobject_cast<QComboBox*>(watched->property("zvTypeAheadCombo").value<QObject*>());
        if (!combo || combo->isEditable())
            return false;
        int keyAscii = key->text().at(0).unicode();
        ComboAutoComplete(combo, keyAscii);
        // With the list open, its highlighted row follows the choice.
        if (watched != combo && combo->view() && combo->currentIndex() >= 0)
            combo->view()->setCurrentIndex(
                combo->model()->index(combo->currentIndex(), combo->modelColumn()));
        return true;
    }
};

TypeAheadFilter* filter()
{
    static TypeAheadFilter* f = new TypeAheadFilter;
    return f;
}

} // namespace

void ComboAutoComplete(QComboBox* combo, int& KeyAscii)
{
    TypeAheadState& s = state();
    const double now = timeOfDay();
    const double elapsed = now - s.lastKeystroke;
    const QChar ch(static_cast<char16_t>(KeyAscii));
    // Across midnight the elapsed time is negative and still counts as within the delay.
    if (combo && elapsed < gKeyPressDelay && s.searchWindow == combo) {
        s.searchText += ch;
    } else {
        s.searchText = QString(ch);
        s.searchWindow = combo;
    }
    if (combo) {
        const int found = combo->findText(s.searchText, Qt::MatchStartsWith);
        if (found >= 0)
            combo->setCurrentIndex(found);
    }
    KeyAscii = 0;
    s.lastKeystroke = timeOfDay();
}

void installTypeAhead()
{
    platform::PickList::setTypeAhead(
        [](platform::PickList* list, int& keyAscii) { ComboAutoComplete(list, keyAscii); });
}

void useTypeAhead(QComboBox* combo)
{
    if (!combo)
        return;
    combo->installEventFilter(filter());
    if (QAbstractItemView* view = combo->view()) {
        view->setProperty("zvTypeAheadCombo", QVariant::fromValue<QObject*>(combo));
        view->installEventFilter(filter());
    }
}

void setTypeAheadClock(TimeOfDayClock clock)
{
    clockFunction() = std::move(clock);
}

void resetTypeAhead()
{
    state() = TypeAheadState{};
}

} // namespace core
