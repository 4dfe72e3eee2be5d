// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "Items/ClipboardItem.h"

// The history's item lists: shared items, newest first in the published list.
using ClipboardItemList = QList<ClipboardItemPtr>;
