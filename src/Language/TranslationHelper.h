#pragma once

#include <QObject>

// Whether a translation presentation is up: while it is, the history window does not hide
// itself and Escape in the lists leaves the window open. Set when a presentation opens, cleared
// 0.3 s after one closes (each clear fires, also when another opened meanwhile). Main thread.
class TranslationHelper : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDeactivateDelayMs = 300;

  static TranslationHelper& shared();

  bool isTranslationActive() const { return m_active; }
  void setTranslationActive(bool active) { m_active = active; }
  void deactivateAfterDelay();

 private:
  using QObject::QObject;
  bool m_active = false;
};
