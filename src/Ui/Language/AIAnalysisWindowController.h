// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <optional>

#include "Ui/Language/AIAnalysisPopupView.h"

class LanguageModelService;
class QWidget;

// The analysis of one text in a floating window beside a point the caller names. A controller
// shows at most one window; while it is shown the controller keeps itself alive (the registry
// of active controllers), and one without a parent deletes itself once its window has closed.
// Several controllers, several windows. Main thread.
class AIAnalysisWindowController : public QObject {
  Q_OBJECT
 public:
  static constexpr QSize kSize{520, 620};
  static constexpr QSize kMinimumSize{480, 560};
  static constexpr int kMargin = 10;
  static QString title();

  explicit AIAnalysisWindowController(AIAnalysisPopupView::Services services = {},
                                      LanguageModelService* service = nullptr,
                                      QObject* parent = nullptr);
  ~AIAnalysisWindowController() override;

  // Opens a new window for `content` beside `anchor` (global coordinates); `relativeTo` is the
  // window the request came from (its screen and frame decide the side), may be null.
  void show(const QString& content, QWidget* relativeTo, const QRect& anchor);
  void close();

  QWidget* window() const { return m_window; }
  AIAnalysisPopupView* view() const { return m_view; }
  bool isPresented() const { return m_isPresented; }

  static QSet<AIAnalysisWindowController*> activeControllers();

  // Where a window of `size` goes beside `anchor`: to its right when the reference frame's
  // centre is left of the visible frame's centre (or on it), else to its left, 10 px away,
  // centred on it vertically, and kept 10 px inside the visible frame when there is one.
  static QPoint origin(const QSize& size, const QRect& anchor, const QRect& referenceFrame,
                       const std::optional<QRect>& visibleFrame);

 private:
  void handleWindowClose();
  bool eventFilter(QObject* watched, QEvent* event) override;

  AIAnalysisPopupView::Services m_services;
  LanguageModelService* m_service;
  QPointer<QWidget> m_window;
  QPointer<AIAnalysisPopupView> m_view;
  bool m_isPresented = false;
};
