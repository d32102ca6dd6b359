#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace testsupport {

// The number a counting statement returns (SELECT COUNT(*) ...).
inline int count(const QString& sql, const db::Params& params = {})
{
    return db::scalar(sql, params).toInt();
}

} // namespace testsupport
