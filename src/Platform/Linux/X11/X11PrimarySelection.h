// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

#include "Platform/PrimarySelection.h"

class QSocketNotifier;
class QTimer;

// The PRIMARY selection over an X connection of its own, read without blocking: the request
// goes out, the answer is taken from the event loop, and an owner that does not answer within
// kAnswerTimeoutMs gives nothing. Texts larger than kMaxBytes (or sent in pieces) give nothing
// rather than a cut text.
class X11PrimarySelection : public QObject, public PrimarySelection {
  Q_OBJECT
 public:
  static constexpr int kAnswerTimeoutMs = 500;
  static constexpr int kMaxBytes = 4 * 1024 * 1024;

  X11PrimarySelection();
  // Another selection read the same way, asking its owner for `target`: "XdndSelection" with
  // "text/uri-list" gives the files of the drag in progress.
  X11PrimarySelection(const char* selection, const char* target);
  ~X11PrimarySelection() override;

  // False when there is no X display.
  bool isValid() const;

  void readText(QObject* context, Done done) override;
  // Changes come from the XFixes extension, counted from the first use on; without it the count
  // never moves.
  quint64 changeCount() override;

 private:
  struct Waiting {
    QPointer<QObject> context;
    bool hasContext = false;
    Done done;
  };
  void connectOnFirstUse() const;
  void readEvents();
  void finish(std::optional<QString> text);
  std::optional<QString> takeProperty();

  struct Private;
  std::unique_ptr<Private> d;
  QList<Waiting> m_waiting;
  bool m_requesting = false;
  quint64 m_changeCount = 0;
};
