#include "Ui/ContextMenu/ShareMenu.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QSaveFile>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/SaveFileWriting.h"
#include "Base/TemporaryFileArea.h"
#include "Ui/ContextMenu/ContextMenuStrings.h"
#include "Ui/ContextMenu/PickerActivity.h"

namespace {

std::optional<QString> writePng(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return TemporaryFileArea::writeNewFile(TemporaryFileArea::Purpose::contextMenu,
                                         QStringLiteral("png"), png);
}

}  // namespace

ShareMenu::Values ShareMenu::shareableValues(const ClipboardItem& item) {
  Values values;
  if (item.hasText())
    if (const std::optional<QString>& text = item.content()) values.text = *text;
  if (item.images() && !item.images()->isEmpty()) {
    values.images = *item.images();
  } else {
    const QImage image = item.image();
    if (!image.isNull()) values.images.append(image);
  }
  if (item.fileURL()) values.files.append(*item.fileURL());
  if (item.fileURLs()) values.files.append(*item.fileURLs());
  values.sourceURL = item.sourceURL();
  return values;
}

QStringList ShareMenu::emailArguments(const Values& values, const QUuid&) {
  QStringList arguments;
  QString body = values.text;
  if (values.sourceURL) {
    if (!body.isEmpty()) body += QLatin1Char('\n');
    body += values.sourceURL->toString();
  }
  if (!body.isEmpty()) arguments << QStringLiteral("--body") << body;
  for (const QUrl& file : values.files)
    if (file.isLocalFile()) arguments << QStringLiteral("--attach") << file.toLocalFile();
  for (const QImage& image : values.images)
    if (const std::optional<QString> path = writePng(image))
      arguments << QStringLiteral("--attach") << *path;
  if (arguments.isEmpty()) return {};
  // No address: the mail program asks for one.
  return arguments;
}

void ShareMenu::finish(quint64 generation) {
  Clock::shared().callAfter(kFinishDelayMs, &PickerActivity::share(), [generation] {
    if (PickerActivity::share().end(generation))
      NotificationCenter::defaultCenter().post(kSharePickerDidFinish);
  });
}

QMenu* ShareMenu::build(const ClipboardItemPtr& item, const Services& services, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setAccessibleName(QStringLiteral("Share"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const Values values = shareableValues(*item);
  if (services.hasProgram && services.hasProgram(QStringLiteral("xdg-email")) &&
      services.runProgram) {
    QAction* email = menu->addAction(ContextMenuStrings::text(QStringLiteral("contextmenu.share.email")));
    email->setObjectName(QStringLiteral("share.email"));
    QObject::connect(email, &QAction::triggered, menu, [values, item, services] {
      const QStringList arguments = emailArguments(values, item->id());
      if (arguments.isEmpty()) return;
      const auto showError = services.showError;
      services.runProgram(QStringLiteral("xdg-email"), arguments,
                          [showError](const std::optional<QString>& failure) {
                            if (failure && showError) showError(kEmailFailedMessage, *failure);
                          });
    });
  }
  QList<QUrl> openable = values.files;
  if (values.sourceURL &&
      (values.sourceURL->scheme() == QLatin1String("http") ||
       values.sourceURL->scheme() == QLatin1String("https")))
    openable.append(*values.sourceURL);
  if ((!openable.isEmpty() || !values.images.isEmpty()) && services.openUrl) {
    QAction* open = menu->addAction(ContextMenuStrings::text(QStringLiteral("contextmenu.share.openwith")));
    open->setObjectName(QStringLiteral("share.open"));
    QObject::connect(open, &QAction::triggered, menu, [values, openable, services] {
      for (const QUrl& url : openable) services.openUrl(url);
      if (openable.isEmpty())
        for (const QImage& image : values.images)
          if (const std::optional<QString> path = writePng(image))
            services.openUrl(QUrl::fromLocalFile(*path));
    });
  }
  if (services.copyItem) {
    QAction* copy = menu->addAction(ContextMenuStrings::text(QStringLiteral("contextmenu.copy")));
    copy->setObjectName(QStringLiteral("share.copy"));
    QObject::connect(copy, &QAction::triggered, menu, [item, services] { services.copyItem(item); });
  }
  if ((!values.text.isEmpty() || !values.images.isEmpty()) && services.chooseSaveFile) {
    QAction* save = menu->addAction(ContextMenuStrings::text(QStringLiteral("contextmenu.share.save")));
    save->setObjectName(QStringLiteral("share.save"));
    QObject::connect(save, &QAction::triggered, menu, [values, services] {
      const bool image = values.text.isEmpty();
      const auto showError = services.showError;
      services.chooseSaveFile(
          image ? QStringLiteral("Image.png") : QStringLiteral("Text.txt"),
          [values, showError](const std::optional<QString>& path) {
            if (!path || path->isEmpty()) return;
            if (const std::optional<QString> failure = saveToFile(values, *path))
              if (showError) showError(kSaveFailedMessage, *failure);
          });
    });
  }
  return menu;
}

std::optional<QString> ShareMenu::saveToFile(const Values& values, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (values.text.isEmpty()) {
    if (values.images.isEmpty() || !values.images.first().save(&file, "PNG")) {
      file.cancelWriting();
      return file.error() != QFileDevice::NoError ? file.errorString()
                                                  : QStringLiteral("the image could not be encoded");
    }
  }
  // A short write (a full disk) is never committed over the file that was there.
  QString error;
  const bool saved = values.text.isEmpty()
                         ? SaveFileWriting::commitIfComplete(file, true, &error)
                         : SaveFileWriting::writeAndCommit(file, values.text.toUtf8(), &error);
  if (!saved) return error;
  return std::nullopt;
}

QMenu* ShareMenu::show(const ClipboardItemPtr& item, const Services& services, QPoint at,
                       QWidget* parent) {
  if (!item || shareableValues(*item).isEmpty()) return nullptr;
  const quint64 generation = PickerActivity::share().begin();
  QMenu* menu = build(item, services, parent);
  QObject::connect(menu, &QMenu::aboutToHide, [generation] { finish(generation); });
  menu->popup(at);
  return menu;
}
