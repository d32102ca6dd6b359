/*
 * Tests the tour-contact store. It covers how a customer's numbered contact slots become
 * TourContact rows, how autoPopulate writes them for a tour as one unit, and how rows are read,
 * updated and deleted. Helpers build a customer with Name and LegalName plus given column and
 * value pairs, and flatten a contact into one bar-joined line so whole result lists compare at
 * once. refuseContactType installs a trigger that aborts inserts of one type, forcing a run to
 * fail part-way. Each test starts from a fresh database.
 */
#include "customers/CustomerStore.h"
#include "customers/TourContactStore.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

using customers::CustomerRecord;
using customers::TourContact;

// Registering CustomerRecord as a metatype lets it serve as a QTest data column.
Q_DECLARE_METATYPE(CustomerRecord)

namespace {

// Entries are read as column then value. A trailing odd entry is ignored because the loop needs i
// + 1 inside the list: {"Phone1","555","x"} sets only Phone1.
CustomerRecord customerWith(const QStringList& columnValuePairs)
{
    CustomerRecord c;
    c.set("Name", "Act");
    c.set("LegalName", "Act LLC");
    for (int i = 0; i + 1 < columnValuePairs.size(); i += 2)
        c.set(columnValuePairs.at(i), columnValuePairs.at(i + 1));
    return c;
}

// Type|Company|Contact|Address|City|State|Zip|Phone|Cell|Fax|Email|Website|Notes
QString describe(const TourContact& t)
{
    return QStringList{t.contactType, t.name, t.contact, t.address, t.city,    t.state, t.zip,
                       t.phone,       t.cell, t.fax,     t.email,   t.website, t.notes}
        .join('|');
}

// Keeps the rows in the order the store returned them.
QStringList describeAll(const std::vector<TourContact>& rows)
{
    QStringList out;
    for (const TourContact& t : rows)
        out << describe(t);
    return out;
}

// Only tour, type, company, person and state are set; every other field keeps its default.
TourContact contactOf(qint64 tourId, const QString& type, const QString& company,
                      const QString& person = QString(), const QString& state = QString())
{
    TourContact t;
    t.tourId = tourId;
    t.contactType = type;
    t.name = company;
    t.contact = person;
    t.state = state;
    return t;
}

// Makes the database refuse a TourContacts row of this type, so a run fails half-way.
void refuseContactType(const QString& type)
{
    // On PostgreSQL the trigger needs a separate plpgsql function. The other engine's trigger
    // raises an abort inline with a WHEN clause.
    if (testsupport::onPostgreSQL()) {
        db::execute(
            QStringLiteral("CREATE FUNCTION refuse_contact() RETURNS trigger AS $$ BEGIN "
                           "IF NEW.ContactType = '%1' THEN RAISE EXCEPTION 'contact refused'; END IF; "
                           "RETURN NEW; END $$ LANGUAGE plpgsql")
                .arg(type));
        db::execute("CREATE TRIGGER refuse_contact BEFORE INSERT ON TourContacts FOR EACH ROW "
                    "EXECUTE FUNCTION refuse_contact()");
    } else {
        db::execute(
            QStringLiteral("CREATE TRIGGER refuse_contact BEFORE INSERT ON TourContacts "
                           "WHEN NEW.ContactType = '%1' BEGIN SELECT RAISE(ABORT, 'contact refused'); END")
                .arg(type));
    }
}

} // namespace

class TestTourContactStore : public QObject {
    Q_OBJECT
private slots:
    // Only the store is exercised, so no main window is opened.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    // Expected rows use describe's 13-field layout. n is the notes field with its leading bar, and
    // rows whose text already ends in that bar use n.mid(1). Either way the line ends in the notes
    // field "Auto Populate".
    void slotsBecomeContacts_data()
    {
        QTest::addColumn<CustomerRecord>("customer");
        QTest::addColumn<QStringList>("rows");
        const QString n = "|Auto Populate";
        // Phone1 and Email3 with no name or contact in their slots produce no row.
        QTest::addRow("no slot filled") << customerWith({"Phone1", "555", "Email3", "x@y"}) << QStringList{};
        QTest::addRow("contact 1 only")
            << customerWith({"Contact1", "Ann O'Neal", "Phone1", "111", "Fax1", "222", "Email1", "a@x"})
            << QStringList{"Other||Ann O'Neal|||||111||222|a@x|" + n};
        // Slot 2 becomes a row on its own while slot 1 holds only a phone.
        QTest::addRow("slot 2 without slot 1") << customerWith({"Contact2", "Bo", "Phone2", "333", "Fax2",
                                                                "444", "Email2", "b@x", "Phone1", "9"})
                                               << QStringList{"Other||Bo|||||333||444|b@x|" + n};
        QTest::addRow("company without person")
            << customerWith({"Name4", "Mgmt Co", "City4", "Austin", "State4", "TX", "Cell4", "5551234567"})
            << QStringList{"Personal Manager|Mgmt Co|||Austin|TX|||5551234567||||" + n.mid(1)};
        QTest::addRow("person without company") << customerWith({"Contact6", "Pat", "Website6", "pat.com"})
                                                << QStringList{"Production Manager||Pat|||||||||pat.com" + n};
        // Slots 1 and 2 become Other, slot 3 Business Manager, 4 Personal Manager, 5 Tour Manager
        // and 6 Production Manager, returned in slot order. Slots 1 and 2 put their person in the
        // contact field and leave the company empty.
        QTest::addRow("every slot, in slot order")
            << customerWith({"Contact1", "A",    "Contact2", "B",     "Name3",  "C3", "Contact3", "P3",
                             "Address3", "1 St", "Zip3",     "78701", "Phone3", "p",  "Fax3",     "f",
                             "Email3",   "e",    "Name4",    "C4",    "Name5",  "C5", "Name6",    "C6"})
            << QStringList{"Other||A|||||||||" + n,
                           "Other||B|||||||||" + n,
                           "Business Manager|C3|P3|1 St|||78701|p||f|e||" + n.mid(1),
                           "Personal Manager|C4|||||||||||" + n.mid(1),
                           "Tour Manager|C5|||||||||||" + n.mid(1),
                           "Production Manager|C6|||||||||||" + n.mid(1)};
    }
    void slotsBecomeContacts()
    {
        QFETCH(CustomerRecord, customer);
        QFETCH(QStringList, rows);
        QCOMPARE(describeAll(customers::contactsFromCustomer(customer)), rows);
    }

    // The copied rows keep apostrophes, carry the tour, note and stamps; a second run adds them again.
    void autoPopulateWritesTheSlots()
    {
        // An apostrophe and an ampersand check that values pass through the store unchanged.
        const qint64 customer = customers::insertCustomer(
            customerWith({"Contact1", "Shaq O'Neal", "Name3", "D'Angelo & Co", "State3", "NY"}), "u");
        const qint64 tour = 5000000000LL; // beyond 32 bits: ids are never narrowed
        // The stamps must fall within the call, allowing one second at each end.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // The result is the number of rows written: slot 1 and slot 3 give 2.
        QCOMPARE(customers::autoPopulate(tour, customer, "lee"), std::optional<int>(2));
        const auto rows = customers::tourContacts(tour);
        // tourContacts returns Business Manager before Other, ordered by type rather than by slot.
        QCOMPARE(describeAll(rows), (QStringList{"Business Manager|D'Angelo & Co||||NY|||||||Auto Populate",
                                                 "Other||Shaq O'Neal||||||||||Auto Populate"}));
        for (const TourContact& t : rows) {
            QCOMPARE(t.tourId, tour);
            QCOMPARE(t.enteredBy, QString("lee"));
            QVERIFY(t.enteredDate >= before && t.enteredDate <= QDateTime::currentDateTime().addSecs(1));
        }
        // Empty fields are stored as empty strings, not NULL.
        QCOMPARE(
            db::scalar("SELECT COUNT(*) FROM TourContacts WHERE Address IS NULL OR Website IS NULL").toInt(),
            0);

        // A second run adds the same two rows again without merging, giving 4. A customer id with
        // no record returns an empty result and adds nothing.
        customers::autoPopulate(tour, customer, "lee");
        QCOMPARE(customers::tourContacts(tour).size(), size_t(4));
        QVERIFY(!customers::autoPopulate(tour, customer + 1, "lee"));
        QCOMPARE(customers::tourContacts(tour).size(), size_t(4));
    }

    // A failure while inserting a later slot leaves no row of that run.
    void autoPopulateIsAllOrNothing()
    {
        // The customer fills slots 1, 2, 3 and 5, and the trigger refuses only slot 5's Tour
        // Manager row. A hand-entered row for the same tour must survive the failed run.
        const qint64 customer = customers::insertCustomer(
            customerWith({"Contact1", "A", "Contact2", "B", "Name3", "C", "Name5", "T"}), "u");
        customers::insertContact(contactOf(7, "Agent", "", "Typed"), "u");
        refuseContactType("Tour Manager");
        QVERIFY_THROWS_EXCEPTION(db::Error, customers::autoPopulate(7, customer, "u"));
        QCOMPARE(describeAll(customers::tourContacts(7)), QStringList{"Agent||Typed||||||||||"});
        // A depth of 0 shows the failed run left no transaction open.
        QCOMPARE(db::gConn().transactionDepth(), 0);
    }

    // Rows come by type, company and person regardless of case; NULLs read as empty; only the tour's own.
    void contactsOfATourInOrder()
    {
        // Expected order: the row inserted with NULLs sorts first as Business Manager and reads as
        // empty text. "Other" rows follow by company ignoring case, so A and a tie and person x
        // sorts before Y. "other/Z" comes next, and tour 2's row is excluded.
        customers::insertContact(contactOf(1, "Tour Manager", "b"), "u");
        customers::insertContact(contactOf(1, "other", "Z"), "u");
        customers::insertContact(contactOf(1, "Other", "a", "Y"), "u");
        customers::insertContact(contactOf(1, "Other", "A", "x"), "u");
        customers::insertContact(contactOf(2, "Agent", "elsewhere"), "u");
        db::execute("INSERT INTO TourContacts (TourID, ContactType) VALUES (1, 'Business Manager')");
        QStringList got;
        for (const TourContact& t : customers::tourContacts(1))
            got << t.contactType + "/" + t.name + "/" + t.contact + "/" + t.enteredBy;
        QCOMPARE(got, (QStringList{"Business Manager///", "Other/A/x/u", "Other/a/Y/u", "other/Z//u",
                                   "Tour Manager/b//u"}));
        // The types returned include neither Agent nor lower-case other, though rows of both are
        // stored.
        QCOMPARE(customers::contactTypes(), (QStringList{"Business Manager", "Other", "Personal Manager",
                                                         "Production Manager", "Tour Manager"}));
    }

    // An update rewrites every column but the stamps; one of a deleted row reports it.
    void updateAndDelete()
    {
        // A fixed entry time is passed so it can be checked unchanged after the update.
        const QDateTime then(QDate(2024, 5, 6), QTime(7, 8, 9));
        TourContact t = contactOf(3, "Other", "Co", "", "TX");
        t.id = customers::insertContact(t, "first", then);
        // The tour id changes too, so the update moves the row from tour 3 to tour 4.
        t.tourId = 4;
        t.contactType = "Agent";
        t.state = "";
        t.phone = "(555) 123";
        // The empty state overwrites the stored TX rather than being skipped.
        QVERIFY(customers::updateContact(t));
        const auto rows = customers::tourContacts(4);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(describe(rows.at(0)), QString("Agent|Co||||||(555) 123|||||"));
        QCOMPARE(rows.at(0).enteredBy, QString("first"));
        QCOMPARE(rows.at(0).enteredDate, then);

        customers::deleteContact(t.id);
        QVERIFY(customers::tourContacts(4).empty());
        // Updating a deleted row returns false and does not insert it again.
        QVERIFY(!customers::updateContact(t));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourContacts").toInt(), 0);
    }
};

// Runs every test in the class once on each database engine.
ZV_TEST_MAIN_BOTH_ENGINES(TestTourContactStore)
#include "tst_tourcontactstore.moc"
