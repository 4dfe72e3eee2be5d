// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The modal questions and alerts of the crash-report flow. The windowed program installs an
// implementation that shows real dialogs; tests use MemoryCrashReportPrompts.
class CrashReportPrompts {
 public:
  struct Alert {
    QString message;
    QString informativeText;
    QStringList buttons;    // the first one is the default
    QString checkboxTitle;  // no checkbox when empty
    QString checkboxNote;   // small text under the checkbox, may be empty
    // The button that Escape and the window's close button answer with; -1: the last one.
    int escapeButton = -1;
  };
  struct Answer {
    int buttonIndex = 0;  // index into Alert::buttons
    bool checkboxChecked = false;
  };

  virtual ~CrashReportPrompts() = default;
  // Shows `alert` modally on the main thread and returns the user's answer.
  virtual Answer showAlert(const Alert& alert) = 0;
};
