// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMimeData;

// The drag contents this program made. A drop within the program delivers the very object the
// drag was given; another program's drag arrives as contents of its own. Item ids act only in
// this program's drags: another program could name any item. Main thread.
namespace OwnDrags {
// Records `data` as this program's, until it is destroyed.
void mark(QMimeData* data);
bool isOwn(const QMimeData* data);
}  // namespace OwnDrags
