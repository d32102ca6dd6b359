#pragma once

#include "core/Errors.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QDateEdit;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace core {

class ScreenFocus;

// Base of every screen: a child window of the main window with one shared
// instance, created when it is first loaded. objectName is the form name.
//
// A screen builds its controls with the helpers of core/ScreenWidgets.h,
// connects its handlers with handle() (or runs their work through guarded),
// and states its focus rules here: whenLeft for a box's "lost focus"
// handler, selectAllOnEntry / keepSelectionOnTab for what entering a box
// selects, setDefaultButton for Enter. Handlers that must not run while the
// screen closes ask isClosing(); whenLeft handlers never do. Handlers that
// read a date box ask datesShown first.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(const QString& formName, QWidget* parent = nullptr);
    ~Screen() override;

    // Runs once, right after the screen is shown as a child window.
    virtual void Form_Load() {}
    // Runs when the screen is closed; set cancel to keep it open.
    virtual void Form_Unload(bool& cancel) { Q_UNUSED(cancel); }

    void setCaption(const QString& caption);
    QString caption() const { return windowTitle(); }
    // Closes the screen (its unload handling runs).
    void Unload();
    // Makes the child window's border fixed (not resizable, no maximise).
    void setFixedBorder();
    QMdiSubWindow* subWindow() const;
    // Puts the child window at the top left corner of the main window's client area.
    void moveToTopLeft();

    // True from the moment the screen starts to close (Unload, the close box,
    // the program ending) until a Form_Unload that cancels it. Handlers that
    // react to the focus leaving a box stay quiet while it is set.
    bool isClosing() const { return m_closing; }

protected:
    // Connects a control's signal to an event handler that runs through
    // guarded: a failure is shown to the user and ends the handler. The
    // signal's arguments are not passed on.
    //     handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    template <class Sender, class Signal>
    void handle(Sender* sender, Signal signal, std::function<void()> handler)
    {
        connect(sender, signal, this, [handler = std::move(handler)] { guarded(handler); });
    }

    // Runs the handler (through guarded) when the user moves the focus from
    // `box` to another control of this screen: by Tab, a click or a
    // handler's setFocus. A message box, an opened drop-down list, another
    // window taking the focus or the screen closing do not count.
    void whenLeft(QWidget* box, std::function<void()> handler);
    // The box (or editable combo box) selects its whole text whenever it is
    // entered, by the keyboard or the mouse (for boxes made elsewhere;
    // selectAllBox does this itself).
    void selectAllOnEntry(QWidget* box);
    // The box (or editable combo box) keeps its text unselected when tabbed
    // into, where a plain Qt box would select it all.
    void keepSelectionOnTab(QWidget* box);
    // Enter pressed anywhere in the screen presses the focused button, or
    // else this one.
    void setDefaultButton(QPushButton* button);

    // Whether each of the date boxes (those a handler reads, in that order;
    // null ones are passed over) shows a date. A box showing an entry that is
    // not a date still holds its last good date, which the handler must not
    // use: the first such box is named in an "Invalid Entry" message and gets
    // the focus back, and the handler stops on false.
    bool datesShown(std::initializer_list<QDateEdit*> boxes);
    // The first of the boxes that shows an entry that is not a date, or null
    // (for handlers that pass over such a box without a word).
    static QDateEdit* invalidDateBox(std::initializer_list<QDateEdit*> boxes);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class Screens;
    ScreenFocus* m_focus = nullptr;
    QPointer<QPushButton> m_defaultButton;
    bool m_closing = false;
};

// Where screens are found by form name and shown as child windows. Each
// subsystem registers its screens; the main window and the screens open
// them by name, so no arrow points back into a later subsystem.
class Screens {
public:
    using Factory = std::function<Screen*()>;

    static void registerScreen(const QString& formName, Factory factory);
    static bool isRegistered(const QString& formName);
    static void setMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();

    // Shows the screen as a child window, creating it on first use. A screen
    // that is already open is returned as it is: not reloaded, not raised.
    // Returns nullptr for a form no subsystem has registered.
    static Screen* load(const QString& formName);
    template <class T>
    static T* load(const QString& formName)
    {
        return qobject_cast<T*>(load(formName));
    }
    // The open instance, or nullptr.
    static Screen* find(const QString& formName);
    template <class T>
    static T* find(const QString& formName)
    {
        return qobject_cast<T*>(find(formName));
    }
    // Every form name asked for since the last reset, in order (tests).
    static QStringList requested();
    // Closes every open screen without asking and forgets the requests; the
    // registrations stay (tests, and the end of the program).
    static void reset();
};

} // namespace core
