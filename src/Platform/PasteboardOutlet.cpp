// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/PasteboardOutlet.h"

#include <QMimeData>

#include "Platform/Pasteboard.h"
#include "Platform/PasteboardType.h"

namespace {
PasteboardOutlet::Gates& gates() {
  static PasteboardOutlet::Gates installed;
  return installed;
}
}  // namespace

void PasteboardOutlet::setGates(Gates installed) { gates() = std::move(installed); }

bool PasteboardOutlet::isOpen() { return !gates().isOpen || gates().isOpen(); }

void PasteboardOutlet::ask(bool concealed, const QString& purpose, PassCompletion then) {
  if (!then) return;
  if (!isOpen()) {
    qInfo("Clipboard: nothing of the history is given out while it is locked (%s)",
          qPrintable(purpose));
    then(std::nullopt);
    return;
  }
  if (!concealed || !gates().reveal) {
    then(Pass(concealed));
    return;
  }
  gates().reveal(purpose, [then = std::move(then)](bool granted) {
    // The prompt's answer may come after the history locked.
    if (granted && isOpen())
      then(Pass(true));
    else
      then(std::nullopt);
  });
}

std::optional<PasteboardOutlet::Pass> PasteboardOutlet::openPass(const QString& purpose) {
  std::optional<Pass> given;
  ask(false, purpose, [&given](std::optional<Pass> pass) { given = std::move(pass); });
  return given;
}

QList<PasteboardItem> PasteboardOutlet::marked(QList<PasteboardItem> items) {
  for (PasteboardItem& item : items)
    if (!item.hasType(PasteboardType::concealed))
      item.setData(PasteboardType::concealed, PasteboardType::concealedMarkerValue);
  return items;
}

bool PasteboardOutlet::write(const Pass& pass, QList<PasteboardItem> items) {
  if (!isOpen() || !Pasteboard::hasGeneral() || items.isEmpty()) return false;
  if (pass.concealed()) items = marked(std::move(items));
  return Pasteboard::general().writeItems(items);
}

bool PasteboardOutlet::write(const Pass& pass,
                             const QList<QPair<QString, QByteArray>>& representations) {
  PasteboardItem item;
  for (const auto& [type, data] : representations) item.setData(type, data);
  return write(pass, QList<PasteboardItem>{item});
}

bool PasteboardOutlet::offer(const Pass& pass, PasteboardItem item, QMimeData& into) {
  if (!isOpen()) return false;
  if (pass.concealed()) item = marked({std::move(item)}).first();
  for (const QString& identifier : item.types()) {
    const std::optional<QByteArray> data = item.dataForType(identifier);
    if (!data) continue;
    // A drag offers MIME types only (the platform adds the X11 text targets to "text/plain"),
    // and a file list as the standard list: the file managers' clipboard lists are no drag's.
    QStringList targets = PasteboardType::targetsForIdentifier(identifier);
    if (identifier == PasteboardType::fileURL) {
      targets = {QStringLiteral("text/uri-list")};
    } else {
      const QStringList mime = targets.filter(QStringLiteral("/"));
      // (A kind without a MIME type, the concealed mark's, keeps its own name.)
      if (!mime.isEmpty()) targets = mime;
    }
    for (const QString& target : targets)
      into.setData(target, PasteboardType::dataForTarget(target, *data));
  }
  return true;
}
