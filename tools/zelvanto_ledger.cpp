// Looks into the office's accounting ledger: lists and shows transactions,
// lists customers and jobs, sets and clears faults of the kit and prints the
// call log. The books are named by --ledger, or found as the program finds
// them (the office's config.txt, or --config, and the installation setting
// AccountingLedger).

#include "accounting_sync/OfficeLedger.h"
#include "core/ConfigFile.h"
#include "core/Globals.h"
#include "core/InstallationSettings.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace platform::accounting;

namespace {

// Created on the first call and then shared by every later call, so all standard output goes
// through one buffered stream; each Qt::endl flushes it.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// Same pattern for standard error, kept separate from out() so error messages do not mix into
// listed data.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QString money(qint64 cents)
{
    // The magnitude in unsigned arithmetic: the most negative value has no positive twin.
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    // The remainder is padded to two digits with '0', so 7 gives 0.07, and -1205 gives magnitude
    // 1205, which prints as -12.05.
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? "-" : "")
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QChar('0'));
}

// Prints one tab-separated line per transaction dated from `since` on. withDeleted is passed
// straight to the ledger. A damaged transaction prints "?" as its kind and its damage text in
// place of the amount, since neither can be trusted.
void list(Ledger& l, const QDate& since, bool withDeleted)
{
    for (const TransactionInfo& t : l.since(since, withDeleted))
        out() << t.id << '\t' << (t.damage.isEmpty() ? kindName(t.kind) : QStringLiteral("?")) << '\t'
              << t.refNumber << '\t' << t.transactionDate << '\t' << t.customerFullName << '\t'
              << (t.damage.isEmpty() ? money(t.amount) : QStringLiteral("damaged: ") + t.damage)
              << (t.deleted ? "\tdeleted" : "") << Qt::endl;
}

// Returns the process exit code: 1 when the id is unknown or the transaction is damaged, otherwise
// 0, even when none of the three detailed views below matches and only the header line is printed.
int show(Ledger& l, const QString& id)
{
    const auto info = l.info(id);
    if (!info) {
        err() << "No transaction " << id << Qt::endl;
        return 1;
    }
    if (!info->damage.isEmpty()) {
        err() << "Transaction " << info->id << " is damaged: " << info->damage << Qt::endl;
        return 1;
    }
    out() << kindName(info->kind) << ' ' << info->id << (info->deleted ? " (deleted)" : "") << Qt::endl;
    // The views are tried in turn (document, then journal entry, then payment), and the first one
    // found is the only one printed.
    if (const auto d = l.document(id)) {
        out() << "Ref " << d->refNumber << "  Customer " << d->customerFullName << "  Date " << d->transactionDate
              << "  Due " << d->dueDate << Qt::endl
              << "Memo " << d->memo << Qt::endl;
        // Lines are numbered from 0, in the order the document holds them.
        int n = 0;
        for (const ItemLine& line : d->lines)
            out() << n++ << '\t' << line.itemName << '\t' << line.description << "\tqty " << line.quantity
                  << "\trate " << money(line.rate) << "\tclass " << line.itemClass << "\ttax " << line.taxCode
                  << Qt::endl;
    } else if (const auto j = l.journalEntry(id)) {
        out() << "Ref " << j->refNumber << "  Date " << j->transactionDate << Qt::endl;
        // Loops over pointers to both lists so one printing body serves both; comparing the
        // pointer with &j->debits decides the label.
        for (const auto* side : {&j->debits, &j->credits})
            for (const JournalLine& line : *side)
                out() << (side == &j->debits ? "Debit\t" : "Credit\t") << line.account << '\t' << money(line.amount)
                      << '\t' << line.memo << '\t' << line.entity << '\t' << line.lineClass << Qt::endl;
    } else if (const auto p = l.payment(id)) {
        out() << "Ref " << p->refNumber << "  Customer " << p->customerName << "  Date " << p->transactionDate
              << "  Amount " << money(p->amount) << "  Memo " << p->memo << Qt::endl;
    }
    return 0;
}

// The office's config.txt: the one named, or the one beside the program, where
// set-up writes it: in this folder when the tool is installed beside the
// program, or in the build tree's src/app when it runs from tools/.
QString configFile(const QCommandLineParser& parser, const QCommandLineOption& configOpt)
{
    if (parser.isSet(configOpt))
        return parser.value(configOpt);
    const QDir here(QCoreApplication::applicationDirPath());
    const QString beside = here.filePath("config.txt");
    const QString program = QDir::cleanPath(here.filePath("../src/app/config.txt"));
    // The build-tree config is chosen only when no config.txt lies beside the program and the
    // src/app folder exists. Otherwise the beside path is returned even if that file does not
    // exist.
    if (!QFileInfo::exists(beside) && QFileInfo(QFileInfo(program).path()).isDir())
        return program;
    return beside;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("zelvanto-ledger");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Looks into the accounting ledger.\n"
        "Commands: list [--since DATE] [--deleted] | show ID | customers | log | clear-log |\n"
        "          faults | add-fault --number N --text TEXT [--object O] [--operation OP] [--match M]\n"
        "                     [--skip N] [--always] [--after] | clear-faults");
    parser.addHelpOption();
    QCommandLineOption ledgerOpt("ledger", "Connection string of the ledger.", "connection");
    QCommandLineOption configOpt(
        "config", "The office's config.txt (default: beside the program, as set-up writes it).", "file");
    QCommandLineOption sinceOpt("since", "First date listed (yyyy-MM-dd).", "date", "1900-01-01");
    QCommandLineOption deletedOpt("deleted", "List deleted transactions too.");
    QCommandLineOption objectOpt("object", "Fault: the object (Invoice1, CreditMemo1, ...).", "name");
    QCommandLineOption operationOpt("operation", "Fault: the operation (LoadById, Add, ...).", "name");
    QCommandLineOption matchOpt("match", "Fault: the id, reference number or name.", "text");
    QCommandLineOption skipOpt("skip", "Fault: matching calls let through first.", "n", "0");
    QCommandLineOption alwaysOpt("always", "Fault: fires at every matching call, not once.");
    QCommandLineOption afterOpt("after", "Fault: the call acts, then fails (a lost reply).");
    QCommandLineOption numberOpt("number", "Fault: the error number.", "n");
    QCommandLineOption textOpt("text", "Fault: the error text.", "text");
    parser.addOptions({ledgerOpt, configOpt, sinceOpt, deletedOpt, objectOpt, operationOpt, matchOpt, skipOpt,
                       alwaysOpt, afterOpt, numberOpt, textOpt});
    parser.addPositionalArgument("command", "What to do.");
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    // showHelp prints the help and ends the process with exit code 1, so no command means no
    // ledger is opened.
    if (args.isEmpty())
        parser.showHelp(1);

    QString where = parser.value(ledgerOpt);
    try {
        // Without --ledger, the office's config is read, its database is opened and the
        // installation settings are loaded, all only to learn the ledger's connection string.
        // Giving --ledger skips every one of these steps.
        if (where.isEmpty()) {
            core::ReadConfigFile(configFile(parser, configOpt));
            db::gConn().open(gConnectionString, 10);
            core::InstallationSettings::load();
            where = accounting_sync::officeLedgerConnectionString();
            if (where.isEmpty()) {
                err() << "The office has no accounting ledger: set AccountingLedger." << Qt::endl;
                return 1;
            }
        }
        // A failure to open the ledger throws and is reported by the handlers below with exit code
        // 1.
        auto ledger = Ledger::open(where);
        const QString command = args.front();
        if (command == "list") {
            list(*ledger, QDate::fromString(parser.value(sinceOpt), Qt::ISODate), parser.isSet(deletedOpt));
        } else if (command == "show" && args.size() == 2) {
            return show(*ledger, args[1]);
        } else if (command == "customers") {
            for (const Customer& c : ledger->customers())
                out() << c.fullName() << '\t' << c.contact << '\t' << c.phone << '\t' << c.email << '\t'
                      << c.billingAddress << Qt::endl;
        } else if (command == "log") {
            for (const CallRecord& r : ledger->callLog())
                out() << r.seq << '\t' << r.object << '.' << r.operation << '(' << r.argument << ")\t"
                      << (r.ok() ? QStringLiteral("ok %1").arg(r.resultId)
                                 : QStringLiteral("error %1: %2").arg(r.errorNumber).arg(r.errorText))
                      << Qt::endl;
        } else if (command == "clear-log") {
            ledger->clearLog();
        } else if (command == "faults") {
            for (const Fault& f : ledger->faults())
                out() << f.id << '\t' << (f.object.isEmpty() ? "*" : f.object) << '.'
                      << (f.operation.isEmpty() ? "*" : f.operation) << '(' << (f.match.isEmpty() ? "*" : f.match)
                      << ")\tskip " << f.skip << " passed " << f.passed << (f.always ? " always" : " once")
                      << (f.afterAct ? " after" : " before") << "\terror " << f.number << ": " << f.description
                      << (f.spent ? "\tspent" : "") << Qt::endl;
        } else if (command == "add-fault") {
            bool ok = false;
            Fault f;
            f.number = parser.value(numberOpt).toInt(&ok);
            f.description = parser.value(textOpt);
            // The error number must parse and be non-zero, and the text must not be empty; the
            // other fault fields are optional.
            if (!ok || f.number == 0 || f.description.isEmpty()) {
                err() << "add-fault needs --number and --text" << Qt::endl;
                return 1;
            }
            f.object = parser.value(objectOpt);
            f.operation = parser.value(operationOpt);
            f.match = parser.value(matchOpt);
            // Parsed without checking: text that is not a number gives 0, so no matching calls are
            // skipped.
            f.skip = parser.value(skipOpt).toInt();
            f.always = parser.isSet(alwaysOpt);
            f.afterAct = parser.isSet(afterOpt);
            // Prints what addFault returns, presumably the new fault's id, as the ids shown by
            // "faults" come from the same store.
            out() << ledger->addFault(f) << Qt::endl;
        } else if (command == "clear-faults") {
            ledger->clearFaults();
        } else {
            parser.showHelp(1);
        }
    } catch (const Error& e) {
        err() << e.description() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        err() << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
