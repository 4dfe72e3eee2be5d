// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The icons the status icon may show, as the settings offer them: the stored name and its label.
namespace StatusIconOptions {
QList<QPair<QString, QString>> options();
}
