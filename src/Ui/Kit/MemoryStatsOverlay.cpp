// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/MemoryStatsOverlay.h"

#include <unistd.h>

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include "Base/CountText.h"
#include "Base/Clock.h"
#include "Items/ThumbnailCache.h"

namespace {

// Gives nullopt for a file that cannot be opened and for one that yields no text, so the callers
// have one failure to handle.
std::optional<QByteArray> readProcFile(const char* path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Files under /proc report no size: read until the end.
  QByteArray text = file.readAll();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QLabel* figureLabel(const QColor& colour, const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(10);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

// Builds the readers without calling them; each figure is read when refresh() calls its function.
// The constructor takes the same struct, so other sources can stand in.
MemoryStatsOverlay::Sources MemoryStatsOverlay::processSources() {
  Sources s;
  s.residentBytes = []() -> std::optional<qint64> {
    const std::optional<QByteArray> statm = readProcFile("/proc/self/statm");
    if (!statm) return std::nullopt;
    // The kernel counts in pages, so the page size is passed along; a failed sysconf() gives -1,
    // which the parser rejects.
    return residentBytesFromStatm(*statm, qint64(::sysconf(_SC_PAGESIZE)));
  };
  s.footprintBytes = []() -> std::optional<qint64> {
    const std::optional<QByteArray> rollup = readProcFile("/proc/self/smaps_rollup");
    if (!rollup) return std::nullopt;
    return footprintBytesFromSmapsRollup(*rollup);
  };
  s.thumbnailCount = [] { return ThumbnailCache::shared().trackedCount(); };
  s.thumbnailCostBytes = [] { return ThumbnailCache::shared().trackedCostBytes(); };
  return s;
}

std::optional<qint64> MemoryStatsOverlay::residentBytesFromStatm(const QByteArray& statm,
                                                                 qint64 pageSize) {
  // Runs of blanks and the final newline are folded first, so field 1 is the second number: 1200
  // pages of 4096 bytes give 4915200.
  const QList<QByteArray> fields = statm.simplified().split(' ');
  if (fields.size() < 2 || pageSize <= 0) return std::nullopt;
  bool ok = false;
  const qint64 pages = fields.at(1).toLongLong(&ok);
  if (!ok || pages < 0) return std::nullopt;
  return pages * pageSize;
}

// Adds up two lines of the text: Private_Dirty at 2048 kB and Swap at 512 kB give 2621440 bytes.
// Without a Private_Dirty line there is no result, while a missing Swap line counts as 0.
std::optional<qint64> MemoryStatsOverlay::footprintBytesFromSmapsRollup(const QByteArray& rollup) {
  std::optional<qint64> privateDirty;
  qint64 swap = 0;
  for (const QByteArray& rawLine : rollup.split('\n')) {
    const QByteArray line = rawLine.simplified();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = line.left(colon);
    // The whole name is compared, which keeps SwapPss out, as well as the header line, whose
    // device number also contains a colon.
    if (name != "Private_Dirty" && name != "Swap") continue;
    const QList<QByteArray> value = line.mid(colon + 1).trimmed().split(' ');
    bool ok = false;
    const qint64 kib = value.value(0).toLongLong(&ok);
    // A wanted line that does not parse voids the whole result, since a partial sum would
    // understate the footprint. value() yields an empty array when the unit is missing, so that
    // fails too.
    if (!ok || kib < 0 || value.value(1) != "kB") return std::nullopt;
    if (name == "Private_Dirty")
      privateDirty = kib * 1024;
    else
      swap = kib * 1024;
  }
  if (!privateDirty) return std::nullopt;
  return *privateDirty + swap;
}


MemoryStatsOverlay::MemoryStatsOverlay(QWidget* parent, Sources sources)
    : QWidget(parent), m_sources(std::move(sources)), m_tick(Clock::shared().now()) {
  setObjectName(QStringLiteral("memoryStatsOverlay"));
  setAccessibleName(tr("Memory statistics"));
  // Clicks go through the badge to what lies under it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 3, 8, 3);
  row->setSpacing(4);
  m_resident = figureLabel(QColor(52, 199, 89), QStringLiteral("memoryStatsResident"), this);
  m_footprint = figureLabel(QColor(0, 199, 190), QStringLiteral("memoryStatsFootprint"), this);
  m_thumbnails = figureLabel(QColor(255, 204, 0), QStringLiteral("memoryStatsThumbnails"), this);
  row->addWidget(m_resident);
  row->addWidget(m_footprint);
  row->addWidget(m_thumbnails);
  // Needs the three labels, and gives the badge its text and size before it is first shown.
  refresh();
}

QString MemoryStatsOverlay::residentText() const { return m_resident->text(); }
QString MemoryStatsOverlay::footprintText() const { return m_footprint->text(); }
QString MemoryStatsOverlay::thumbnailsText() const { return m_thumbnails->text(); }

void MemoryStatsOverlay::refresh() {
  m_tick = Clock::shared().now();
  const qint64 resident =
      m_sources.residentBytes ? m_sources.residentBytes().value_or(0) : 0;
  // Kept optional so that an unreadable footprint falls back to the resident size below instead of
  // showing 0.
  std::optional<qint64> footprint;
  if (m_sources.footprintBytes) footprint = m_sources.footprintBytes();
  // The cost and the count are read one after the other, not as one reading.
  const qint64 cost = m_sources.thumbnailCostBytes ? m_sources.thumbnailCostBytes() : 0;
  const qint64 count = m_sources.thumbnailCount ? m_sources.thumbnailCount() : 0;
  m_resident->setText(QStringLiteral("rss:") + CountText::bytes(resident));
  m_footprint->setText(QStringLiteral("fp:") + CountText::bytes(footprint.value_or(resident)));
  m_thumbnails->setText(QStringLiteral("thumbs:") + QString::number(count) + QLatin1Char('/') +
                        CountText::bytes(cost));
  setAccessibleDescription(
      QStringList{m_resident->text(), m_footprint->text(), m_thumbnails->text()}.join(u' '));
  adjustSize();
}

// Each tick books the next one, so the chain ends as soon as a callback returns early.
void MemoryStatsOverlay::scheduleRefresh() {
  const quint64 generation = m_generation;
  Clock::shared().callAfter(kRefreshMs, this, [this, generation] {
    // Hiding and showing within a second leaves an old callback pending: it holds generation 1
    // while the counter stands at 3, so it stops and one chain goes on.
    if (generation != m_generation || !m_refreshing) return;
    refresh();
    scheduleRefresh();
  });
}

void MemoryStatsOverlay::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_refreshing) return;
  m_refreshing = true;
  ++m_generation;
  refresh();
  scheduleRefresh();
}

void MemoryStatsOverlay::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_refreshing = false;
  ++m_generation;
}

void MemoryStatsOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // Half a pixel in, so the 1-pixel outline falls on whole pixels and is not cut at the edge.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  p.fillPath(shape, QColor(0, 0, 0, 204));
  QColor outline(255, 149, 0);
  outline.setAlphaF(0.5);
  QPen pen(outline, 1);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.drawPath(shape);
}
