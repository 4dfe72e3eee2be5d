// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ContextMenu/ShareMenu.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QSaveFile>
#include <limits>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Base/NotificationCenter.h"
#include "Base/SaveFileWriting.h"
#include "Base/TemporaryFileArea.h"
#include "Platform/PasteboardOutlet.h"
#include "Ui/ContextMenu/ContextMenuStrings.h"
#include "Ui/ContextMenu/PickerActivity.h"

namespace {

// The picture files handed to the mail or image program are the item's: they go with its erase.
std::optional<QString> writePngBytes(const QByteArray& png, const QUuid& item) {
  return TemporaryFileArea::writeNewFile(TemporaryFileArea::Purpose::contextMenu,
                                         QStringLiteral("png"), png, nullptr, item);
}

std::optional<QString> writePng(const QImage& image, const QUuid& item) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return writePngBytes(png, item);
}

// Runs `share` once the item may leave for another program, asked of the one way out: never
// while the history is locked, a concealed item only once the reveal gate let it.
void whenMayLeave(const ClipboardItemPtr& item, std::function<void()> share) {
  PasteboardOutlet::ask(item->isConcealed(), QStringLiteral("share"),
                        [share = std::move(share)](std::optional<PasteboardOutlet::Pass> pass) {
                          if (pass) share();
                        });
}

DispatchQueue& pictureQueue() {
  static DispatchQueue queue(QStringLiteral("Share pictures"));
  return queue;
}

// The picture, as PNG: PNG bytes as they are, any other image decoded and encoded. Blocks on
// the disk and the decode.
std::optional<QByteArray> readPictureAsPng(const ItemPicture::Source& picture) {
  // An image file is read under the rules for copied files; the item's own bytes as they are.
  const qint64 limit = picture.path.isEmpty() ? std::numeric_limits<qint64>::max()
                                              : CopiedFile::imageLimitBytes();
  std::optional<std::pair<QByteArray, QString>> read = ItemPicture::readBytes(picture, limit);
  if (!read) return std::nullopt;
  QByteArray& bytes = read->first;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  reader.setAutoTransform(true);
  if (reader.format() == "png") return bytes;
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  QByteArray png;
  QBuffer out(&png);
  out.open(QIODevice::WriteOnly);
  if (!image.save(&out, "PNG")) return std::nullopt;
  return png;
}

}  // namespace

void ShareMenu::withPicture(Values values, std::function<void(const Values&)> then) {
  if (!values.hasPictureToRead()) {
    then(values);
    return;
  }
  pictureQueue().async([values = std::move(values), then = std::move(then)]() mutable {
    values.picturePng = readPictureAsPng(values.picture);
    values.picture = {};
    Dispatch::mainAsync([values = std::move(values), then = std::move(then)] { then(values); });
  });
}

ShareMenu::Values ShareMenu::shareableValues(const ClipboardItem& item) {
  Values values;
  if (item.hasText())
    if (const std::optional<QString>& text = item.content()) values.text = *text;
  if (item.images() && !item.images()->isEmpty()) {
    values.images = *item.images();
  } else if (ItemPicture::Source picture = ItemPicture::of(item); !picture.decoded.isNull()) {
    values.images.append(picture.decoded);
  } else if (picture.isSet()) {
    values.picture = std::move(picture);
  }
  if (item.fileURL()) values.files.append(*item.fileURL());
  if (item.fileURLs()) values.files.append(*item.fileURLs());
  values.sourceURL = item.sourceURL();
  return values;
}

QStringList ShareMenu::emailArguments(const Values& values, const QUuid& id) {
  QStringList arguments;
  QString body = values.text;
  if (values.sourceURL) {
    if (!body.isEmpty()) body += QLatin1Char('\n');
    body += values.sourceURL->toString();
  }
  if (!body.isEmpty()) arguments << QStringLiteral("--body") << body;
  for (const QUrl& file : values.files)
    if (file.isLocalFile()) arguments << QStringLiteral("--attach") << file.toLocalFile();
  if (values.picturePng)
    if (const std::optional<QString> path = writePngBytes(*values.picturePng, id))
      arguments << QStringLiteral("--attach") << *path;
  for (const QImage& image : values.images)
    if (const std::optional<QString> path = writePng(image, id))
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

QString ShareMenu::emailFailedMessage() {
  return QCoreApplication::translate("ShareMenu", kEmailFailedText);
}

QString ShareMenu::saveFailedMessage() {
  return QCoreApplication::translate("ShareMenu", kSaveFailedText);
}

QMenu* ShareMenu::build(const ClipboardItemPtr& item, const Services& services, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setAccessibleName(QCoreApplication::translate("ShareMenu", "Share"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const Values values = shareableValues(*item);
  if (services.hasProgram && services.hasProgram(QStringLiteral("xdg-email")) &&
      services.runProgram) {
    QAction* email = menu->addAction(ContextMenuStrings::text(QStringLiteral("contextmenu.share.email")));
    email->setObjectName(QStringLiteral("share.email"));
    QObject::connect(email, &QAction::triggered, menu, [values, item, services] {
      whenMayLeave(item, [values, item, services] {
        withPicture(values, [item, services](const Values& read) {
          const QStringList arguments = emailArguments(read, item->id());
          if (arguments.isEmpty()) return;
          const auto showError = services.showError;
          services.runProgram(QStringLiteral("xdg-email"), arguments,
                              [showError](const std::optional<QString>& failure) {
                                if (failure && showError) showError(emailFailedMessage(), *failure);
                              });
        });
      });
    });
  }
  QList<QUrl> openable = values.files;
  if (values.sourceURL &&
      (values.sourceURL->scheme() == QLatin1String("http") ||
       values.sourceURL->scheme() == QLatin1String("https")))
    openable.append(*values.sourceURL);
  if ((!openable.isEmpty() || values.hasImages()) && services.openUrl) {
    QAction* open = menu->addAction(ContextMenuStrings::text(QStringLiteral("contextmenu.share.openwith")));
    open->setObjectName(QStringLiteral("share.open"));
    QObject::connect(open, &QAction::triggered, menu, [values, openable, item, services] {
      whenMayLeave(item, [values, openable, id = item->id(), services] {
        for (const QUrl& url : openable) services.openUrl(url);
        if (!openable.isEmpty()) return;
        withPicture(values, [id, services](const Values& read) {
          if (read.picturePng)
            if (const std::optional<QString> path = writePngBytes(*read.picturePng, id))
              services.openUrl(QUrl::fromLocalFile(*path));
          for (const QImage& image : read.images)
            if (const std::optional<QString> path = writePng(image, id))
              services.openUrl(QUrl::fromLocalFile(*path));
        });
      });
    });
  }
  if (services.copyItem) {
    QAction* copy = menu->addAction(ContextMenuStrings::text(QStringLiteral("contextmenu.copy")));
    copy->setObjectName(QStringLiteral("share.copy"));
    QObject::connect(copy, &QAction::triggered, menu, [item, services] { services.copyItem(item); });
  }
  if ((!values.text.isEmpty() || values.hasImages()) && services.chooseSaveFile) {
    QAction* save = menu->addAction(ContextMenuStrings::text(QStringLiteral("contextmenu.share.save")));
    save->setObjectName(QStringLiteral("share.save"));
    QObject::connect(save, &QAction::triggered, menu, [values, item, services] {
      whenMayLeave(item, [values, services] {
        const bool image = values.text.isEmpty();
        const auto showError = services.showError;
        services.chooseSaveFile(
            image ? QCoreApplication::translate("ShareMenu", "Image.png")
                  : QCoreApplication::translate("ShareMenu", "Text.txt"),
            [values, showError](const std::optional<QString>& path) {
              if (!path || path->isEmpty()) return;
              withPicture(values, [showError, path = *path](const Values& read) {
                if (const std::optional<QString> failure = saveToFile(read, path))
                  if (showError) showError(saveFailedMessage(), *failure);
              });
            });
      });
    });
  }
  return menu;
}

std::optional<QString> ShareMenu::saveToFile(const Values& values, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  bool complete = true;
  if (values.text.isEmpty() && values.picturePng) {
    complete = file.write(*values.picturePng) == values.picturePng->size();
  } else if (values.text.isEmpty()) {
    if (values.images.isEmpty() || !values.images.first().save(&file, "PNG")) {
      file.cancelWriting();
      return file.error() != QFileDevice::NoError
                 ? file.errorString()
                 : QCoreApplication::translate("ShareMenu", "the image could not be encoded");
    }
  }
  // A short write (a full disk) is never committed over the file that was there.
  QString error;
  const bool saved = values.text.isEmpty()
                         ? SaveFileWriting::commitIfComplete(file, complete, &error)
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
