// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/LoginItem.h"

// Start at login as desktop sessions do it: a desktop entry in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart) that runs the program, written while the start is on and removed
// when it is turned off.
class XdgAutostartLoginItem : public LoginItem {
 public:
  static inline const QString kFileName = QStringLiteral("com.brellow.Zelkora.desktop");

  // `program`: the executable to start; `autostartFolder` empty: the user's autostart folder;
  // `templatePath`: the installed entry to write with `program` in its Exec line (empty, or a
  // file that cannot be read: the entry built in).
  explicit XdgAutostartLoginItem(QString program, QString autostartFolder = QString(),
                                 QString templatePath = QString());

  bool isEnabled() const override;
  bool setEnabled(bool enabled, QString* error = nullptr, QString* shown = nullptr) override;

  QString entryPath() const;
  // The entry's contents for `program`: `templateText` (a desktop entry) with its Exec line
  // starting `program`, or the entry built in when there is no template or it has no
  // [Desktop Entry] group. Empty when the path cannot be written into an Exec line (it holds a
  // line break or another control character).
  static QByteArray entryContents(const QString& program, const QByteArray& templateText = {});
  // `argument` as one argument of an Exec line: in double quotes, with the characters the
  // format reserves escaped.
  static QString quoteExecArgument(const QString& argument);

 private:
  QString m_program;
  QString m_folder;
  QString m_template;
};
