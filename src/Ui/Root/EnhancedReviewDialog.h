// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QVariantAnimation;

// A button of the review dialog, drawn in one of its three looks: `primary` (white on the accent
// colour), `dull` (secondary text on faint grey with a grey outline) and `glowing` (white on a
// blue-to-purple gradient with a pulsing glow and scale). Every look shrinks to 95 % while
// pressed.
class ReviewButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Look { primary, dull, glowing };

  // `labelWidth` is the fixed width of the label; `verticalPadding` the space above and below.
  ReviewButton(const QString& text, Look look, int labelWidth, int verticalPadding,
               QWidget* parent = nullptr);

  Look look() const { return m_look; }
  // Scale applied while drawing: the pulse times 0.95 while pressed.
  double drawingScale() const;
  // The star drawn before the text (the rate button).
  void setLeadingStar(bool star);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void applyGlow(double eased);

  Look m_look;
  int m_labelWidth;
  int m_verticalPadding;
  bool m_star = false;
  double m_glowAmount = 0.5;
  double m_pulseScale = 1.0;
  QVariantAnimation* m_pulse = nullptr;
};

// The two-step rate-the-app dialog: "do you enjoy the program?" (No / Yes), then "would you rate
// it?" (Rate / Later / No thanks). No and No thanks store true under the never-ask key; Later
// stores now under the last-prompt key; Rate stores Settings::hasReviewedApp true and now under the
// last-prompt key and, a second later, opens the review page. Only the first closing choice
// counts. Every closing choice closes the dialog: through `onDismiss` when given, else by closing
// the window the dialog is in.
class EnhancedReviewDialog : public QWidget {
  Q_OBJECT
 public:
  enum class ReviewStep { satisfaction, reviewRequest };

  static constexpr int kWidth = 380;
  static constexpr int kHeight = 340;
  static constexpr int kReviewRequestDelayMs = 1000;

  EnhancedReviewDialog(std::function<void()> onDismiss, QString lastPromptKey,
                       QString neverAskAgainKey, QWidget* parent = nullptr);

  ReviewStep currentStep() const { return m_step; }

  ReviewButton* noButton() const { return m_no; }
  ReviewButton* yesButton() const { return m_yes; }
  ReviewButton* rateButton() const { return m_rate; }
  ReviewButton* laterButton() const { return m_later; }
  ReviewButton* noThanksButton() const { return m_noThanks; }
  // The application icon row: the program's icon, else the filled app symbol.
  bool showsAppSymbol() const { return m_showsAppSymbol; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* makeStep(ReviewStep step);
  QWidget* makeIconRow(QWidget* parent);
  void neverAskAgain();
  void remindLater();
  void rate();
  void dismiss();
  bool beginDismissing();

  std::function<void()> m_onDismiss;
  QString m_lastPromptKey;
  QString m_neverAskAgainKey;
  ReviewStep m_step = ReviewStep::satisfaction;
  bool m_isDismissing = false;
  bool m_showsAppSymbol = false;
  QStackedWidget* m_steps = nullptr;
  ReviewButton* m_no = nullptr;
  ReviewButton* m_yes = nullptr;
  ReviewButton* m_rate = nullptr;
  ReviewButton* m_later = nullptr;
  ReviewButton* m_noThanks = nullptr;
};
