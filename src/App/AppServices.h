// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Capture/PasteboardCapture.h"
#include "History/HistoryServices.h"
#include "Sync/CloudPushHandler.h"

class AppTrackingService;
class ClipboardManager;
class LinkPreviewCapture;
class TextRecognizer;
class VideoThumbnailExtractor;

// Connects the history to the services of the running program: categories, link previews and
// their image cache, application icons, and the source application of a copy.
namespace AppServices {

// The history's neighbours: categories, link previews, application icons, the automatic export,
// and text recognition by `recognizer`. `linkPreviews` must outlive the manager that gets these.
HistoryServices historyServices(LinkPreviewCapture& linkPreviews,
                                std::shared_ptr<TextRecognizer> recognizer);

// What the change gate asks of the rest of the program (new items carry their source
// application's icon); `tracking` may be null. `videos` makes the thumbnails of copied videos
// and must outlive the capture.
PasteboardCapture::Services captureServices(AppTrackingService* tracking,
                                            VideoThumbnailExtractor& videos);

// What the capture does to a copied text before it is stored: tracking removed from its links
// (when "autoStripTrackingFromLinks" is on) and the automatic rules of the program's
// transformation manager (while one is installed and switched on).
void addTextCleaning(PasteboardCapture::Services& services);

// Once the manager exists: split links get their previews through `linkPreviews`, stored
// previews refresh the history views, and the sync diagnostic report describes this history.
void connectHistory(ClipboardManager& manager, LinkPreviewCapture& linkPreviews);

// Source applications without a colour of their own take the colour of their icon.
void installAppColorIcons();

// What cloud pushes do to the history: reload it and merge directly fetched records into it.
CloudPushHandler::Services pushServices(ClipboardManager& manager);

}  // namespace AppServices
