#pragma once

#include <QHash>
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;

namespace core {

// The main window: a multiple-document window whose menu opens every screen.
// Menus and items carry their documented names as objectName.
class MDI : public QMainWindow {
    Q_OBJECT
public:
    explicit MDI(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_area; }
    // A menu item (command or submenu) by its name, e.g. "CompanyInfo", "Exit".
    QAction* item(const QString& name) const;
    // A top-level menu or submenu by name, including the pop-ups "Popup" and "SVNavPopup".
    QMenu* menu(const QString& name) const;
    // Every item name in menu order (top-level menus, submenus and commands).
    QStringList itemNames() const;

    // Before login: every item disabled but File and File > Exit.
    void lockMenu();
    // After login: every item enabled, the pop-up menus' items included.
    void unlockMenu();

    static MDI* instance();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void MDIForm_Load();
    void buildMenus();

    QMdiArea* m_area = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QStringList m_order;
};

} // namespace core
