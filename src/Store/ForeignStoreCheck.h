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

// True when `folder` is the user's alone: once its symbolic links are resolved, no other user
// can write to it (by its mode or its access ACL: everyone, a user of the ACL, or the folder's
// group or a group of the ACL that has others in it), it belongs to the user (or to root), and
// no folder above it can have it replaced by another user (one they own, or can write to by mode
// or ACL without the sticky bit). Nor may the default ACL of the nearest folder there is let
// another write to what is made in it (the kernel gives it to every new file and folder there).
// A folder not made yet is judged by the folders above it.
// Otherwise false with what makes it another's, fit for the user ("Other users can write to
// “/srv/shared”."), in `reason`.
bool folderIsPrivate(const QString& folder, QString* reason);

}  // namespace ForeignStoreCheck
