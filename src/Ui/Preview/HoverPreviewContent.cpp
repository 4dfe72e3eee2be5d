// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/HoverPreviewContent.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include <QDesktopServices>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "Base/CountText.h"
#include "Text/LinkDetector.h"
#include "Text/RtfReader.h"
#include "Ui/Kit/TextHelpers.h"
#include "Ui/Preview/DetailPreparation.h"
#include "Ui/Preview/MarkdownRenderer.h"
#include "Ui/Preview/PreviewImageView.h"

namespace {

void paintHud(QWidget* widget) {
  QPainter painter(widget);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(widget->rect()), 10, 10);
  painter.fillPath(path, QColor(30, 30, 30, 235));
}

}  // namespace

SelectableText::SelectableText(QWidget* parent) : QTextBrowser(parent) {
  setFocusPolicy(Qt::NoFocus);
  setReadOnly(true);
  setOpenLinks(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
  setAccessibleName(tr("Preview text"));
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAutoFillBackground(false);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::transparent);
  p.setColor(QPalette::Text, Qt::white);
  setPalette(p);
  setFont(MarkdownRenderer::systemFont(13));
  openLink = [](const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
        scheme == QStringLiteral("mailto"))
      QDesktopServices::openUrl(url);
  };
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (openLink) openLink(url);
  });
}

bool SelectableText::keepsOwnColour(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  const double average = (rgb.redF() + rgb.greenF() + rgb.blueF()) / 3.0;
  return average >= 0.1 && average <= 0.95;
}

AttributedString SelectableText::linkedText(const QString& text) {
  AttributedString out;
  out.text = text;
  QTextCharFormat base;
  base.setFont(MarkdownRenderer::systemFont(13));
  if (text.size() > kLayoutLimit) {
    DetailPanelLog::write(
        QStringLiteral("📝 [PREVIEW PERF] Skipping link detection for large text (") +
        QString::number(text.size()) + QStringLiteral(" chars)"));
    out.runs.append({0, int(text.size()), base});
    return out;
  }
  QString searched = text;
  if (text.size() > kLinkSearchLimit) {
    searched = text.left(kLinkSearchLimit);
    DetailPanelLog::write(
        QStringLiteral("📝 [PREVIEW PERF] Link detection limited to first 10k chars"));
  }
  qsizetype at = 0;
  for (const LinkDetector::Match& match : LinkDetector::shared()->detectLinks(searched)) {
    if (match.start > at) out.runs.append({int(at), int(match.start - at), base});
    QTextCharFormat link = base;
    link.setAnchor(true);
    link.setAnchorHref(match.url.toString());
    link.setForeground(MarkdownRenderer::linkColor());
    link.setFontUnderline(true);
    link.setToolTip(tr("Click to open in browser"));
    out.runs.append({int(match.start), int(match.length), link});
    at = match.start + match.length;
  }
  if (at < text.size()) out.runs.append({int(at), int(text.size() - at), base});
  return out;
}

QString SelectableText::withShortClusters(const QString& text) {
  // Only a text with marks can hold a long cluster; most texts are passed over at once.
  const bool marked = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
    return c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing ||
           c.category() == QChar::Mark_SpacingCombining || c.isLowSurrogate() ||
           c.unicode() == 0x200D;
  });
  if (!marked) return text;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  QString kept;
  qsizetype start = 0;
  bool any = false;
  for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
    qsizetype length = next - start;
    if (length > kLongCluster) {
      length = kLongCluster;
      if (text.at(start + length - 1).isHighSurrogate()) --length;
      any = true;
    }
    kept.append(QStringView(text).mid(start, length));
    start = next;
  }
  return any ? kept : text;
}

bool SelectableText::hasLongWord(const QString& text) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongWord) return true;
  }
  return false;
}

bool SelectableText::setContent(const QString& text, const std::optional<QByteArray>& rtf) {
  if (m_lastText && *m_lastText == text && m_lastRtf == rtf) return false;
  m_lastText = text;
  m_lastRtf = rtf;
  bool drawn = false;
  if (rtf) {
    QTextDocument parsed;
    const RtfReader::Result result = RtfReader::read(*rtf, &parsed);
    if (result.ok()) {
      QTextCursor cursor(&parsed);
      for (QTextBlock block = parsed.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
          const QTextFragment fragment = it.fragment();
          const QTextCharFormat current = fragment.charFormat();
          QTextCharFormat change;
          if (current.isAnchor()) {
            change.setForeground(MarkdownRenderer::linkColor());
            change.setFontUnderline(true);
          } else if (!current.hasProperty(QTextFormat::ForegroundBrush) ||
                     !keepsOwnColour(current.foreground().color())) {
            change.setForeground(palette().color(QPalette::Text));
          } else {
            continue;
          }
          cursor.setPosition(fragment.position());
          cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
          cursor.mergeCharFormat(change);
        }
      }
      setDocument(parsed.clone(this));
      drawn = true;
    } else {
      DetailPanelLog::write(QStringLiteral("Failed to load RTF data: ") + result.errorString);
    }
  }
  if (!drawn) {
    // Only the beginning of a long text is laid out: Qt lays a paragraph out whole on this
    // thread, and one long line (a minified file, a data dump) took many seconds.
    QString shown = text.size() > kShownLimit ? text.left(kShownLimit) : text;
    if (shown.size() < text.size() && shown.back().isHighSurrogate()) shown.chop(1);
    shown = withShortClusters(shown);
    if (shown.size() < text.size())
      shown += QStringLiteral("\n\n") +
               tr("… %1 not shown")
                   .arg(CountText::count(text.size() - shown.size(), tr("more character"),
                                         tr("more characters")));
    MarkdownRenderer::fillDocument(document(), linkedText(shown));
  }
  if (text.size() > kLayoutLimit)
    DetailPanelLog::write(QStringLiteral("📝 [PREVIEW PERF] Skipping layout calculation for large text"));
  // A word too long for a line is broken where the line ends: Qt looks for a word boundary
  // through all the rest of it for every line, and one long run (a data dump, a minified file)
  // took a quarter of a second to lay out even cut to its shown part.
  setWordWrapMode(hasLongWord(document()->toPlainText()) ? QTextOption::WrapAnywhere
                                                         : QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setTextWidth(std::max(400, viewport()->width()));
  return true;
}

TextPreviewContent::TextPreviewContent(const QString& text, const std::optional<QByteArray>& rtf,
                                       QWidget* parent)
    : QWidget(parent), m_text(new SelectableText(this)) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(8);
  layout->addWidget(m_text);
  m_text->setContent(text, rtf);
}

void TextPreviewContent::paintEvent(QPaintEvent*) { paintHud(this); }

ImagePreviewContent::ImagePreviewContent(const QImage& image, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  auto* view = new PreviewImageView(this);
  view->setImage(image);
  view->setCornerRadius(8);
  view->setAccessibleName(tr("Preview image"));
  layout->addWidget(view);
}

void ImagePreviewContent::paintEvent(QPaintEvent*) { paintHud(this); }

namespace HoverPreview {

QSize imageContentSize(const QSize& imageSize) {
  const double w = imageSize.width();
  const double h = imageSize.height();
  if (w <= 0 || h <= 0) return kTextContentSize;
  const double aspect = w / h;
  double width, height;
  if (aspect <= 1.2) {
    height = std::min(h, 500.0);
    width = aspect * height;
  } else {
    width = std::min(w, 600.0);
    height = width / aspect;
  }
  return QSize(int(std::lround(width)) + 40, int(std::lround(height)) + 60);
}

QString previewText(const ClipboardItem& item, bool revealed) {
  if (item.isConcealed() && !revealed) return item.displayContent();
  return item.content().value_or(QString());
}

}  // namespace HoverPreview
