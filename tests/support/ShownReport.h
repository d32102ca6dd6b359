#pragma once

// For the tests of report procedures: run one as the menu does, and read the
// report the viewer then shows. Header only: it needs the reports library,
// which only those tests link.

#include "core/Errors.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/report/ReportViewer.h"
#include "reports/Viewer.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

namespace testsupport {

// Runs the named report procedure; false when it failed (the failure was shown).
inline bool run(const QString& procedure, const QVariantList& args = {})
{
    return core::guarded([&] { core::Procedures::run(procedure, args); });
}

// The report the viewer shows, or nullptr when no viewer is open.
inline std::shared_ptr<const platform::report::ReportLayout> shown()
{
    auto* v = core::Screens::find<reports::Viewer>("Viewer");
    return v ? v->CRViewer->reportSource() : nullptr;
}

// One column of the report's rows, top to bottom.
inline QStringList column(const platform::report::ReportData& d, const QString& name)
{
    QStringList out;
    for (int r = 0; r < d.rowCount(); ++r)
        out << d.text(r, name);
    return out;
}

} // namespace testsupport
