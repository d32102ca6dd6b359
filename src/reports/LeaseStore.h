#pragma once

#include "reports/LeaseText.h"

#include <QString>

#include <optional>
#include <vector>

// The statements of the lease documents: the register of lease templates and
// the tour data a lease is filled from.
namespace reports {

struct LeaseTemplate {
    qint64 id = 0;
    QString name;
    QString fileName;
};

class LeaseStore {
public:
    // Every template, by name without regard to letter case (records of one name by id).
    static std::vector<LeaseTemplate> templates();
    static std::optional<LeaseTemplate> findTemplate(qint64 id);
    // Adds a template (id empty: stamped with the time and gUsername) or
    // rewrites the name and file name of an existing one. The name is stored
    // without blanks at either end, the file name as given. Returns the id.
    static qint64 saveTemplate(std::optional<qint64> id, const QString& name, const QString& fileName);
    static void deleteTemplate(qint64 id);

    // The tour's legal name, first contact, bus lines and invoices, in id
    // order; found is false when no tour has the number. Two statements.
    static LeaseTour tour(qint64 tourId);
};

} // namespace reports
