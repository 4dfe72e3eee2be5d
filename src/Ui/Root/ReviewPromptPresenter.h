// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include "Diagnostics/EnhancedReviewManager.h"

class QWidget;

// The review dialog on screen: as a sheet on a window of the program or, without one that can
// carry it, in a small floating "App Review" window of its own.
class ReviewPromptPresenter : public QObject, public ReviewPromptPresentation {
  Q_OBJECT
 public:
  // The one instance, made on first use (on the main thread).
  static ReviewPromptPresenter& shared();
  // Makes it the presentation of the review prompt.
  static void install();

  void present(QObject* window) override;
  // Opens the dialog in a small floating window of its own (closing an earlier one).
  void showStandalone();

  // The floating window while it is open, and the last sheet shown (null when closed).
  QWidget* reviewWindow() const { return m_reviewWindow; }
  QWidget* reviewSheet() const { return m_reviewSheet; }
  // Closes whatever it shows (tests).
  void closeAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ReviewPromptPresenter();
  static bool canCarrySheet(const QWidget* window);
  void presentSheet(QWidget* window);

  QPointer<QWidget> m_reviewWindow;
  QPointer<QWidget> m_reviewSheet;
};
