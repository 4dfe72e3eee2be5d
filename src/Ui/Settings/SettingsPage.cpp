// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsPage.h"

#include "Ui/Settings/SettingsComponents.h"

// Builds a row, indents it, adds it to its group and registers it, so that row() can find it by
// its anchor id afterwards.
SettingsRow* SettingsPage::addRow(SettingsGroupBox* group, const QString& anchorId,
                                  const QString& title, const QString& help, QWidget* control,
                                  int indent) {
  auto* row = new SettingsRow(anchorId, title, help, control, group);
  if (indent) row->setIndentLevel(indent);
  group->addRow(row);
  registerRow(anchorId, row);
  return row;
}
