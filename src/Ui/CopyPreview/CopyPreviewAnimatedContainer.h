// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>

#include "Ui/CopyPreview/CopyPreviewShape.h"

class CopyStackWindowController;
class CopyPreviewCollapseState;
class QAbstractButton;
class QGraphicsOpacityEffect;

// The copy preview as drawn in its panel: closed at the cut-out's size when first shown, it springs open
// to the preview's size, follows the controller's published sizes and pin scale, shows the close,
// tear-off and pin buttons while pinned, and shrinks back into the cut-out when the collapse state
// asks, reporting back once it is done.
//
// The springs run on the kit's Motion (response and damping fraction as given): one progress
// value from closed (0) to open (1) carries the size, the corner radii and the content's opacity.
class CopyPreviewAnimatedContainer : public QWidget {
  Q_OBJECT
 public:
  struct Config {
    double closedHeight = 0;        // the menu-bar band; only reported
    double baseExpandedHeight = 0;  // open height while the controller publishes none
    double baseWidth = 0;           // open width while the controller publishes none
    double cornerRadius = 32;
    double cutoutWidth = 240;
    double cutoutHeight = 0;
    double topCornerRadiusClosed = 6;
    double topCornerRadiusOpened = 19;
    double bottomCornerRadiusClosed = 14;
    double bottomCornerRadiusOpened = 24;
    double physicalCutoutWidth = 185;
    double physicalCutoutHeight = 32;
    double openAnimationResponse = 0.42;
    double openAnimationDamping = 0.8;
    double shadowPadding = 30;
    std::function<void()> onAnimationComplete;
    std::function<void()> closeAction;
  };

  // The round buttons of the pinned copy preview.
  enum class Button { close, tearOff, pin };

  CopyPreviewAnimatedContainer(Config config, CopyStackWindowController& controller,
                                 CopyPreviewCollapseState& collapseState, QWidget* content,
                                 QWidget* parent = nullptr);

  bool isOpen() const { return m_isOpen; }
  bool hasAppeared() const { return m_hasAppeared; }

  double expandedWidth() const;
  double expandedHeight() const;
  double currentWidth() const;
  double currentHeight() const;
  double currentTopCornerRadius() const;
  double currentBottomCornerRadius() const;
  double contentBottomPadding() const;
  bool contentAlignedToTop() const;
  // The copy preview's outline in this widget's coordinates.
  QRectF copyPreviewRect() const;
  QWidget* content() const { return m_content; }
  QAbstractButton* button(Button which) const;

  // Starts the open sequence (also run when the widget is first shown).
  void appear();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setOpen(bool open);
  void collapseRequested(bool shouldCollapse);
  void relayout();
  void updateButtons();
  void updateWindowMask();
  static double lerp(double a, double b, double t) { return a + (b - a) * t; }

  Config m_config;
  QPointer<CopyStackWindowController> m_controller;
  QPointer<CopyPreviewCollapseState> m_collapseState;
  QPointer<QWidget> m_content;
  QGraphicsOpacityEffect* m_contentOpacity = nullptr;
  QAbstractButton* m_closeButton = nullptr;
  QAbstractButton* m_tearOffButton = nullptr;
  QAbstractButton* m_pinButton = nullptr;
  bool m_isOpen = false;
  bool m_hasAppeared = false;
  double m_progress = 0;
  QRegion m_lastMask;
};
