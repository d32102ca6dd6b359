#include "core/Screen.h"

#include "core/FocusHelpers.h"
#include "platform/DateBox.h"
#include "platform/MessageBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

namespace core {

// Watches the boxes a screen registered for its focus rules.
class ScreenFocus : public QObject {
public:
    explicit ScreenFocus(Screen* screen)
        : QObject(screen)
        , m_screen(screen)
    {}

    void watch(QWidget* box)
    {
        if (!m_watched.contains(box)) {
            m_watched.insert(box);
            box->installEventFilter(this);
            connect(box, &QObject::destroyed, this, [this, box] { forget(box); });
        }
    }
    void forget(QObject* box)
    {
        m_watched.remove(box);
        m_leave.remove(box);
        m_selectAll.remove(box);
        m_keepSelection.remove(box);
    }

    QHash<QObject*, std::function<void()>> m_leave;
    QSet<QObject*> m_selectAll;
    QSet<QObject*> m_keepSelection;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && m_selectAll.contains(watched)) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A popup or another window gives the focus back without the box being entered.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                // An editable combo box takes the focus itself and hands it to its edit box unseen.
                auto* combo = qobject_cast<QComboBox*>(watched);
                QLineEdit* box = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(watched);
                // After the click or key that brought the focus has placed the cursor.
                if (box)
                    QTimer::singleShot(0, box, [box] { box->selectAll(); });
            }
        }
        if (m_keepSelection.contains(watched))
            core::keepSelectionOnTab(watched, event);
        if (event->type() == QEvent::FocusOut && !m_screen->isClosing() &&
            movesToAnotherControl(m_screen, event)) {
            const auto it = m_leave.constFind(watched);
            if (it != m_leave.constEnd()) {
                const std::function<void()> handler = *it;
                guarded(handler);
            }
        }
        return false;
    }

private:
    Screen* m_screen;
    QSet<QObject*> m_watched;
};

namespace {
struct Registry {
    QHash<QString, Screens::Factory> factories;
    QHash<QString, QPointer<Screen>> open;
    QStringList requested;
    QPointer<QMdiArea> area;
};

Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

Screen::Screen(const QString& formName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_focus = new ScreenFocus(this);
}

Screen::~Screen()
{
    // The boxes are destroyed after this screen's members: no focus rule may run for them then.
    m_closing = true;
    delete m_focus;
    m_focus = nullptr;
}

void Screen::whenLeft(QWidget* box, std::function<void()> handler)
{
    m_focus->watch(box);
    m_focus->m_leave.insert(box, std::move(handler));
}

void Screen::selectAllOnEntry(QWidget* box)
{
    m_focus->watch(box);
    m_focus->m_selectAll.insert(box);
}

void Screen::keepSelectionOnTab(QWidget* box)
{
    m_focus->watch(box);
    m_focus->m_keepSelection.insert(box);
}

void Screen::setDefaultButton(QPushButton* button)
{
    m_defaultButton = button;
    button->setDefault(true);
}

QDateEdit* Screen::invalidDateBox(std::initializer_list<QDateEdit*> boxes)
{
    for (QDateEdit* box : boxes) {
        const auto* d = qobject_cast<const platform::DateBox*>(box);
        if (d && d->hasInvalidEntry())
            return box;
    }
    return nullptr;
}

bool Screen::datesShown(std::initializer_list<QDateEdit*> boxes)
{
    QDateEdit* box = invalidDateBox(boxes);
    if (!box)
        return true;
    // The box's accessible name is its caption (datePicker sets it), perhaps with the label's colon.
    QString field = box->accessibleName();
    if (field.endsWith(QLatin1Char(':')))
        field.chop(1);
    platform::MsgBox(QStringLiteral("Please enter a valid date in the %1 box.").arg(field),
                     QStringLiteral("Invalid Entry"));
    // A box on a tab page out of sight is brought forward to take the focus.
    for (QWidget* w = box; w && w != this; w = w->parentWidget()) {
        QWidget* pages = w->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(pages ? pages->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(w);
            if (i >= 0)
                tabs->setCurrentIndex(i);
        }
    }
    box->setFocus();
    return false;
}

void Screen::moveToTopLeft()
{
    if (QMdiSubWindow* w = subWindow())
        w->move(0, 0);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_defaultButton) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
            focused->click();
        else
            m_defaultButton->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Screen::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    if (QMdiSubWindow* w = subWindow())
        w->setWindowTitle(caption);
}

QMdiSubWindow* Screen::subWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void Screen::Unload()
{
    if (QMdiSubWindow* w = subWindow())
        w->close();
    else
        close();
}

void Screen::setFixedBorder()
{
    QMdiSubWindow* w = subWindow();
    if (!w)
        return;
    // Changing the flags hides the window; it is shown again at its fixed size.
    w->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    w->adjustSize();
    w->setFixedSize(w->size());
    w->show();
}

void Screen::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel) {
        m_closing = false;
        event->ignore();
        return;
    }
    event->accept();
    // Gone from now on, though Qt deletes the window a moment later: opening
    // the screen again makes a new one.
    auto& open = registry().open;
    if (open.value(objectName()) == this)
        open.remove(objectName());
}

void Screens::registerScreen(const QString& formName, Factory factory)
{
    registry().factories.insert(formName, std::move(factory));
}

bool Screens::isRegistered(const QString& formName)
{
    return registry().factories.contains(formName);
}

void Screens::setMdiArea(QMdiArea* area)
{
    registry().area = area;
}

QMdiArea* Screens::mdiArea()
{
    return registry().area;
}

Screen* Screens::find(const QString& formName)
{
    return registry().open.value(formName);
}

namespace {
// A new child window opens one title bar below and right of the one opened
// before it, starting again at the top left when it would not fit, so that
// it never opens out of sight below the windows already open. Screens with
// a place of their own move there when they load.
void cascade(QMdiArea* area, QMdiSubWindow* w)
{
    const int step = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    const int k = int(area->subWindowList().size()) - 1;
    QPoint at(k * step, k * step);
    const QSize room = area->viewport()->size();
    if (k < 0 || at.y() + w->height() > room.height() || at.x() + w->width() > room.width())
        at = QPoint(0, 0);
    w->move(at);
}
} // namespace

Screen* Screens::load(const QString& formName)
{
    Registry& r = registry();
    r.requested << formName;
    if (Screen* s = r.open.value(formName))
        return s;
    const auto it = r.factories.constFind(formName);
    if (it == r.factories.constEnd())
        return nullptr;
    Screen* s = (*it)();
    r.open.insert(formName, s);
    if (r.area) {
        QMdiSubWindow* w = r.area->addSubWindow(s);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(s->windowTitle());
        cascade(r.area, w);
        w->show();
    } else {
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
    }
    s->Form_Load();
    return s;
}

QStringList Screens::requested()
{
    return registry().requested;
}

void Screens::reset()
{
    Registry& r = registry();
    const auto open = r.open;
    r.open.clear();
    for (const QPointer<Screen>& s : open) {
        if (!s)
            continue;
        s->m_closing = true;
        if (QMdiSubWindow* w = s->subWindow())
            delete w;
        else
            delete s.data();
    }
    r.requested.clear();
}

} // namespace core
