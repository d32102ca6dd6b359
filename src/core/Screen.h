#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace core {

// Base of every screen: a child window of the main window with one shared
// instance, created when it is first loaded. objectName is the form name.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(const QString& formName, QWidget* parent = nullptr);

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

protected:
    void closeEvent(QCloseEvent* event) override;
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
