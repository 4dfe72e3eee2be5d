// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUuid>

#include "Actions/RevealGate.h"

// A reveal gate for tests: records each request and grants or refuses it, at once or when the
// test answers.
class MemoryRevealGate : public RevealGate {
 public:
  struct Request {
    QUuid itemId;
    QString purpose;
  };

  void requestReveal(const ClipboardItemPtr& item, const QString& purpose,
                     Completion completion) override;
  // Answers the oldest request still waiting.
  void answer(bool granted);

  bool grants = true;
  // When set, requests wait for answer().
  bool deferAnswers = false;
  QList<Request> requests;

 private:
  QList<Completion> m_waiting;
};
