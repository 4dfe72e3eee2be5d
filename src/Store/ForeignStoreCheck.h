// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Checks a history database this program did not open itself (one found in a folder the user
// chose) before the program agrees to use it: it is opened read-only with SQLite's defensive
// mode and untrusted schema, must pass quick_check, and must have exactly the schema of the
// reference database (tables, indexes, triggers and views, and the schema version); a database
// with triggers or views of its own, or of another version, is refused.
namespace ForeignStoreCheck {

// True when `candidate` may be used; otherwise false with the reason, fit for the user, in
// `error`. `reference` is the database whose schema the candidate must have.
bool check(const QString& candidate, const QString& reference, QString* error);

}  // namespace ForeignStoreCheck
