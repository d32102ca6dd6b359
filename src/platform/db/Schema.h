#pragma once

#include <QString>
#include <QStringList>

// The numbered schema scripts in db/ (carried as resources). Each script runs
// once, in name order, and is recorded in SchemaVersion; an installed
// database is upgraded by running the scripts it has not had yet. A script
// that has been released is never edited: a change goes into a new script.
namespace db::schema {

// The script names, in the order they run ("010_core.sql", ...).
QStringList scripts();
// The statements of one script for the open connection's engine.
QStringList statements(const QString& scriptName);
// The highest script number recorded in the open database (0 for none).
int currentVersion();
// The scripts the open database has not had yet; reads only.
QStringList pending();
// Runs every script the open database has not had, each in one transaction,
// under the schema lock, so that workstations started together apply each
// script once. Changes nothing when no script is due. Returns the names of
// the scripts it ran.
QStringList upgrade();

} // namespace db::schema
