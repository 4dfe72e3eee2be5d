// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/UnwrittenCopiesMark.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

#include "History/HistorySavePipeline.h"

// Builds a warning line of icon and text that is visible only while copies wait to be written. The
// constructor takes the pipeline's present state once and keeps no pointer to it; afterwards the
// line changes only through update, which gets its wording from text.
UnwrittenCopiesMark::UnwrittenCopiesMark(const HistorySavePipeline* saves, QWidget* parent)
    : QWidget(parent), m_icon(new QLabel(this)), m_text(new QLabel(this)) {
  setObjectName(QStringLiteral("unwrittenCopiesMark"));
  setAccessibleName(tr("Copies not saved"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(14, 4, 14, 10);
  line->setSpacing(6);
  const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side));
  m_icon->setAccessibleName(tr("Warning"));
  m_text->setWordWrap(true);
  m_text->setTextFormat(Qt::PlainText);
  line->addWidget(m_icon, 0, Qt::AlignTop);
  line->addWidget(m_text, 1);
  // Hidden explicitly, so that showing the parent does not bring up an empty warning.
  hide();
  if (saves) update(saves->hasUnwrittenCopies(), saves->unwrittenCopiesReason());
}

QString UnwrittenCopiesMark::text(const QString& reason) {
  // The reason is matched by words, ignoring case: "No space left on device" counts as a full
  // disk, "Permission denied" as a file that cannot be written.
  const bool full = reason.contains(QLatin1String("full"), Qt::CaseInsensitive) ||
                    reason.contains(QLatin1String("space"), Qt::CaseInsensitive);
  return full ? tr("Copies are not being saved: the disk is full. They are kept "
                   "until there is room, and saved then.")
              : tr("Copies are not being saved: the clipboard history's file cannot "
                   "be written. They are kept and saved once it can be.");
}

// This name hides QWidget::update inside the class; a repaint request must name the base class.
void UnwrittenCopiesMark::update(bool waiting, const QString& reason) {
  if (!waiting) {
    hide();
    return;
  }
  const QString said = text(reason);
  m_text->setText(said);
  m_text->setAccessibleName(said);
  setAccessibleDescription(said);
  // The tooltip carries the store's own reason, the label the translated sentence.
  setToolTip(reason);
  show();
}
