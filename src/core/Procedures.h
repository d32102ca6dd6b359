#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace core {

// A call by name that does not fit the procedure: a wrong number of
// arguments or a value of the wrong kind. It ends the call like any other
// failure and is reported through core::guarded.
class ProcedureError : public std::runtime_error {
public:
    explicit ProcedureError(const QString& text)
        : std::runtime_error(text.toStdString())
    {}
};

// Report procedures and other commands run by name, with their documented
// arguments in order; the subsystem that owns one registers it. Callers in
// earlier subsystems (the main menu, the tour editor) reach later ones this
// way, so no arrow points back.
class Procedures {
public:
    using Procedure = std::function<void(const QVariantList& args)>;

    static void registerProcedure(const QString& name, Procedure procedure);
    // A procedure without arguments.
    static void registerProcedure(const QString& name, std::function<void()> procedure);
    static bool isRegistered(const QString& name);
    // Runs the named procedure with its arguments; false when no subsystem
    // has registered it. Its failures (db::Error, ProcedureError, ...) go to
    // the caller, whose handler runs through core::guarded.
    static bool run(const QString& name, const QVariantList& args = {});
    // Every name run since the last reset, and each call with its arguments (tests).
    static QStringList requested();
    static QList<QPair<QString, QVariantList>> calls();
    static void reset();
};

// Reading a call's arguments: each throws ProcedureError naming the
// procedure when the argument is missing or does not fit.
void expectArguments(const QString& procedure, const QVariantList& args, int count);
QString textArgument(const QString& procedure, const QVariantList& args, int i);
bool flagArgument(const QString& procedure, const QVariantList& args, int i);
// A whole number, given as a number or as a text of digits.
qint64 numberArgument(const QString& procedure, const QVariantList& args, int i);
// A date, given as a QDate or as a "M/d/yyyy" or "yyyy-MM-dd" text.
QDate dateArgument(const QString& procedure, const QVariantList& args, int i);

} // namespace core
