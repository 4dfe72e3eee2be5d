// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

class QRandomGenerator;
class QTimer;

// The common part of the two moving theme backgrounds: soft orbs around the centre that drift
// to a random place and swell to a random scale and back, forever, each on its own period, over
// gradients the subclass paints. The animation runs while the view is shown; it takes no clicks.
class OrbBackgroundView : public QWidget {
  Q_OBJECT
 public:
  struct Orb {
    QPointF offset;  // from the centre of the view
    double scale = 1;
    double diameter = 0;
    QColor colour;
  };

  // The orbs at `seconds` after the view appeared.
  Orb orbAt(int index, double seconds) const;
  int orbCount() const { return m_orbCount; }
  // The random targets (empty before the view first appeared).
  const QList<QPointF>& animationOffsets() const { return m_animationOffsets; }
  const QList<double>& animationScales() const { return m_animationScales; }
  bool hasAppeared() const { return m_appeared; }
  // Draws the random targets and starts the animations; the first show does it.
  void appear(QRandomGenerator& random);
  // Freezes the picture at `seconds` after appearing (for still pictures and tests).
  void setElapsed(double seconds);
  double elapsed() const { return m_elapsed; }

 protected:
  struct Table {
    QPointF baseOffset;
    double diameter;
    double offsetPeriod;
    double scalePeriod;
  };

  OrbBackgroundView(int orbCount, QWidget* parent);

  // Per theme: the tables, the ranges of the random targets and the orbs' look.
  virtual const Table& table(int index) const = 0;
  virtual QColor orbColour(int index, double seconds) const = 0;
  virtual double offsetRange() const = 0;
  virtual double scaleMin() const = 0;
  virtual double scaleMax() const = 0;
  virtual double offsetDelay(int index) const = 0;
  virtual double scaleDelay(int index) const = 0;
  virtual double blurRadius() const = 0;
  virtual double gradientInnerRadius() const = 0;
  virtual double gradientOuterRadius() const = 0;
  // Paints the gradients under the orbs.
  virtual void paintGradients(QPainter& painter, double seconds) = 0;
  // Called once when the view appears, after the orb targets are drawn.
  virtual void appeared() {}

  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void paintOrb(QPainter& painter, const Orb& orb) const;

  int m_orbCount;
  QList<QPointF> m_animationOffsets;
  QList<double> m_animationScales;
  bool m_appeared = false;
  bool m_frozen = false;
  double m_elapsed = 0;
  qint64 m_startMs = 0;
  QTimer* m_frameTimer;
};
