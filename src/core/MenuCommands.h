#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace core {

// What a command of the main window's menu does after its permission check.
struct MenuCommand {
    enum Kind { OpenScreen, RunProcedure, EndProgram, UpdateDatabase };
    QString item;            // menu item name, e.g. "LeaseEntry"
    QStringList permissions; // none, one, or two alternatives (both are asked)
    char refusal = 0;        // 'R' record, 'P' report, 'S' screen wording; 0 for none
    Kind kind = OpenScreen;
    QString target; // form or procedure name
};

// A command of the two pop-up menus: reads a key from the right-clicked grid row.
struct PopupCommand {
    QString item;
    QStringList permissions;
    QString navigator;    // form holding the grid
    QString grid;         // grid name
    int column = 0;       // key column
    QString emptyMessage; // shown titled "No Customer" when the key is empty
    QString target;       // form opened
};

const std::vector<MenuCommand>& menuCommands();
const std::vector<PopupCommand>& popupCommands();

// The refusal text of a letter.
QString refusalText(char letter);

// Runs the command of a menu item as the user's click does.
void runMenuCommand(const QString& item);

// The statement of Help > Update DB for the open connection's engine.
QString coDriverTableStatement();

} // namespace core
