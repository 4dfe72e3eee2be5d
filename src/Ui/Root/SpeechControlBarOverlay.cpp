// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/SpeechControlBarOverlay.h"

#include <QEvent>
#include <QPropertyAnimation>
#include <QWidget>

#include "Media/TextToSpeechManager.h"
#include "Ui/Kit/SpeechControlBar.h"

// Slides the speech bar in and out over its host as the speech manager reports changes. refresh()
// compares the wanted state with `m_shown` and starts a single position animation, whose finished
// handler hides the bar after a slide-out. An event filter on the host refits the bar when the
// host is resized.
SpeechControlBarOverlay::SpeechControlBarOverlay(QWidget* host, TextToSpeechManager& speech,
                                                 const ThemeManager& theme)
    : QObject(host), m_host(host), m_speech(speech) {
  m_bar = new SpeechControlBar(speech, theme, host);
  m_bar->hide();
  m_slide = new QPropertyAnimation(m_bar, "pos", this);
  m_slide->setDuration(300);
  m_slide->setEasingCurve(QEasingCurve::OutCubic);
  connect(m_slide, &QPropertyAnimation::finished, this, [this] {
    if (!m_shown) m_bar->hide();
  });
  host->installEventFilter(this);
  connect(&speech, &TextToSpeechManager::changed, this, &SpeechControlBarOverlay::refresh);
  refresh();
}

QRect SpeechControlBarOverlay::restingGeometry() const {
  if (!m_host) return QRect();
  // A host narrower than both paddings gives 0 instead of a negative width: 400 gives 368, 20
  // gives 0.
  const int width = std::max(0, m_host->width() - 2 * kSidePadding);
  return QRect(kSidePadding, kTopPadding, width, m_bar->sizeHint().height());
}

bool SpeechControlBarOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_host && event->type() == QEvent::Resize && m_shown) {
    // A running slide would otherwise keep moving the bar along its old path after the new
    // geometry is set.
    m_slide->stop();
    m_bar->setGeometry(restingGeometry());
  }
  return QObject::eventFilter(watched, event);
}

void SpeechControlBarOverlay::refresh() {
  const bool show = SpeechControlBar::isShown(m_speech);
  // The manager's signal may come without a change in visibility; returning here keeps it from
  // restarting the slide.
  if (show == m_shown) return;
  m_shown = show;
  const QRect rest = restingGeometry();
  m_slide->stop();
  if (show) {
    // Places the bar just above the host's top edge: with a height of 50 its bottom is 119, so it
    // moves up by 120 to y = -50.
    m_bar->setGeometry(rest.translated(0, -rest.bottom() - 1));
    m_bar->show();
    m_bar->raise();
    m_slide->setStartValue(m_bar->pos());
    m_slide->setEndValue(rest.topLeft());
  } else {
    m_bar->show();  // stays up for the slide-out
    // Starting from the current position lets a bar caught halfway in turn back without a jump.
    m_slide->setStartValue(m_bar->pos());
    m_slide->setEndValue(QPoint(rest.left(), -rest.height()));
  }
  m_slide->start();
}
