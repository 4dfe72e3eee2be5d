// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/CopyPreviewPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "Base/NotificationCenter.h"
#include "Base/Paths.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "Items/AppNotifications.h"
#include "Ui/Kit/AppIcon.h"
#include "Ui/Settings/LayoutControls.h"
#include "Ui/Settings/SettingsComponents.h"

namespace {

using LayoutControls::label;
using LayoutControls::localized;

// Builds a settings page whose controls write into Settings, and asks for previews by posting
// notifications. The constructor lays out the groups and ties dependent controls to the settings
// they need through LayoutControls::follow and showWhile. Showing the page repairs stored values
// in prepareOnAppear; hiding it posts the request to close the previews. The test button and the
// size slider share m_isPreviewVisible: runTestPreview sets it and closeAllPreviewWindows clears
// it, so that a size change first opens a preview when none is up.
UserDefaults& defaults() { return UserDefaults::standard(); }

// Suffixes that count as an image, in lower case and without the dot, because runTestPreview
// compares them with a lower-cased suffix. The result only chooses the wording of log lines.
const QStringList kTestImageExtensions = {
    QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
    QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("bmp"),  QStringLiteral("tiff"),
    QStringLiteral("tif"),  QStringLiteral("webp"), QStringLiteral("avif"), QStringLiteral("icns")};

void print(const QString& line) { DebugLog::console(line); }

// The one test of the mode, shared by the visibility of two groups and by prepareOnAppear, which
// copies its result into enableCopyPreview.
bool copyPreviewMode() { return Settings::previewMode.get() == QLatin1String("dynamicIsland"); }

// "100.0", "72.5": at least one decimal.
QString decimal(double value) {
  // Fifteen significant digits print 72.5 as "72.5" and 100 as "100"; the latter gets its ".0"
  // below.
  QString text = QString::number(value, 'g', 15);
  // Infinity, NaN and exponent forms such as "1e+20" are left alone, since a ".0" behind them
  // would not read as a number.
  if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
    text += QStringLiteral(".0");
  return text;
}

QString whole(double value) {
  // Converting a double that does not fit into qint64 is undefined, so non-finite values and
  // magnitudes from 9.0e15 up become "0" before the cast. Other values lose their fraction: 72.9
  // gives "72".
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e15) return QStringLiteral("0");
  return QString::number(qint64(std::trunc(value)));
}

// The delay as its label shows it: whole seconds from one second on, else one decimal.
QString delayText(double delay) {
  // A delay of 0.5 reads "0.5", one of 12.5 reads "12": whole cuts the half second off the text,
  // not off the setting.
  return delay >= 1.0 ? whole(delay) : QString::number(delay, 'f', 1);
}

SettingsGroupBox* group(const char* title, QWidget* parent) {
  return new SettingsGroupBox(localized(title), parent);
}

// A control line (the label, a spacer, the control) over its description.
QWidget* controlLine(const QString& title, QWidget* control, const QString& description,
                     QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* line = new QHBoxLayout;
  QLabel* titleLabel = label(title, box);
  line->addWidget(titleLabel, 1);
  // Callers create the control under some other parent; from here on box owns it and deletes it
  // with the line.
  control->setParent(box);
  // Readers name the control by its title: a combo box's own name is the choice it shows.
  titleLabel->setBuddy(control);
  // Only an empty name is filled in, so one the caller has set stays: the test button keeps its
  // own text as its name instead of the title of its line.
  if (control->accessibleName().isEmpty()) control->setAccessibleName(title);
  if (!description.isEmpty() && control->accessibleDescription().isEmpty())
    control->setAccessibleDescription(description);
  line->addWidget(control);
  column->addLayout(line);
  if (!description.isEmpty()) column->addWidget(label(description, box, true));
  return box;
}

// The list in keys has to name each setting that enabled reads, because follow is told what to
// watch by the keys alone.
void enableWhile(QWidget* control, const QStringList& keys, std::function<bool()> enabled) {
  LayoutControls::follow(control, keys, [control, enabled] { control->setEnabled(enabled()); });
}

}  // namespace

// Built once, on the first call, and returned by reference, so callers share one list.
// prepareOnAppear treats a stored position that is not in it as invalid.
const QStringList& CopyPreviewPage::windowPositions() {
  static const QStringList positions = {QStringLiteral("topRight"), QStringLiteral("topLeft"),
                                        QStringLiteral("bottomRight"), QStringLiteral("bottomLeft"),
                                        QStringLiteral("center")};
  return positions;
}

// Reuses the cached file if it is there, otherwise renders the icon at 256 by 256 and writes it as
// PNG. An existing file is taken as it is, without a look at its content.
QUrl CopyPreviewPage::testFileUrl() {
  const QString path = QDir(Paths::caches()).filePath(QStringLiteral("AppIcon.png"));
  if (!QFileInfo::exists(path)) {
    const QPixmap pixmap = AppIcon::icon().pixmap(256, 256);
    // QSaveFile writes to a temporary file and puts it in place on commit. A failed save thus
    // leaves nothing at path, where a half-written file would pass the exists check on each later
    // call.
    QSaveFile file(path);
    // Each step runs only if the one before it succeeded, and leaving before commit discards the
    // temporary file.
    if (pixmap.isNull() || !file.open(QIODevice::WriteOnly) || !pixmap.save(&file, "PNG") ||
        !file.commit())
      return {};
  }
  return QUrl::fromLocalFile(path);
}

CopyPreviewPage::CopyPreviewPage(QWidget* parent) : SettingsPage(parent) {
  setObjectName(QStringLiteral("settingsCopyPreviewPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(20);
  // Wraps content in a row with the page's margins and adds it to box. A row with an empty
  // anchorId is shown like the others but not registered, so it cannot be looked up by an anchor.
  const auto add = [this](SettingsGroupBox* box, const QString& anchorId, QWidget* content) {
    auto* row = new SettingsRow(anchorId, content, box);
    row->layout()->setContentsMargins(8, 4, 8, 4);
    box->addRow(row);
    if (!anchorId.isEmpty()) registerRow(anchorId, row);
    return row;
  };

  // Behavior.
  SettingsGroupBox* behavior = group("copypreview.section.behavior", this);
  add(behavior, Settings::showCopyStackOnCopy.key(),
      controlLine(localized("copypreview.show.auto"),
                  SettingsControls::makeSwitch(Settings::showCopyStackOnCopy,
                                               localized("copypreview.show.auto"), this),
                  QString(), behavior));
  behavior->addDivider();
  add(behavior, Settings::openCopyPreviewOnHover.key(),
      controlLine(tr("Open on hover at the top of the screen"),
                  SettingsControls::makeSwitch(Settings::openCopyPreviewOnHover,
                                               tr("Open on hover at the top of the screen"), this),
                  tr("Show the copy preview at the top of the screen, with the last copied "
                     "item, when the mouse rests at the middle of the screen's top edge."),
                  behavior));
  behavior->addDivider();
  auto* delay = new QComboBox(this);
  delay->setObjectName(Settings::copyPreviewHoverDelay.key());
  delay->setFixedWidth(120);
  delay->addItem(tr("No delay"), qint64(0));
  // The label is formatted for the user's locale, the data is the plain number: in an English
  // locale 1000 reads "1,000 ms" and is stored as 1000.
  for (const int value : {250, 500, 750, 1000})
    delay->addItem(tr("%1 ms").arg(QLocale().toString(value)), qint64(value));
  // findData returns -1 for a stored delay that is not in the list, say 300, and the box then
  // shows no choice at all.
  LayoutControls::follow(delay, {Settings::copyPreviewHoverDelay.key()}, [delay] {
    const QSignalBlocker block(delay);
    // Another stored value stays as it is until an option is picked.
    delay->setCurrentIndex(delay->findData(qint64(Settings::copyPreviewHoverDelay.get())));
  });
  // The activated signal comes from a pick by the user and not from setCurrentIndex, so the
  // refresh above cannot write a value back.
  connect(delay, &QComboBox::activated, delay, [delay](int index) {
    Settings::copyPreviewHoverDelay.set(delay->itemData(index).toLongLong());
  });
  enableWhile(delay, {Settings::openCopyPreviewOnHover.key()},
              [] { return Settings::openCopyPreviewOnHover.get(); });
  add(behavior, QStringLiteral("hoverIntentDelay"),
      controlLine(tr("Hover intent delay"), delay,
                  tr("Time cursor must hover before opening preview."), behavior));
  behavior->addDivider();
  QCheckBox* virtualCutout = SettingsControls::makeSwitch(Settings::enableCopyPreviewOnEveryDisplay,
                                                         tr("Enable on every display"), this);
  enableWhile(virtualCutout, {Settings::openCopyPreviewOnHover.key()},
              [] { return Settings::openCopyPreviewOnHover.get(); });
  add(behavior, Settings::enableCopyPreviewOnEveryDisplay.key(),
      controlLine(tr("Enable on every display"), virtualCutout,
                  tr("Let the middle of the top edge of each display open the copy preview "
                     "on hover."),
                  behavior));
  behavior->addDivider();
  add(behavior, Settings::showShelfOnShake.key(),
      controlLine(tr("Show file shelf on shake"),
                  SettingsControls::makeSwitch(Settings::showShelfOnShake,
                                               tr("Show file shelf on shake"), this),
                  tr("Shake selected files in the file manager to open them in the file shelf."),
                  behavior));
  behavior->addDivider();
  m_testButton = new QPushButton(localized("copypreview.test.button"), this);
  m_testButton->setObjectName(QStringLiteral("testPreview"));
  m_testButton->setToolTip(localized("copypreview.test.tooltip"));
  // Has to be set before controlLine gets the button, which would otherwise name it after the
  // title of its line.
  m_testButton->setAccessibleName(m_testButton->text());
  connect(m_testButton, &QPushButton::clicked, this, &CopyPreviewPage::runTestPreview);
  enableWhile(m_testButton, {Settings::showCopyStackOnCopy.key()},
              [] { return Settings::showCopyStackOnCopy.get(); });
  add(behavior, QString(), controlLine(localized("copypreview.test.label"), m_testButton, QString(), behavior));
  column->addWidget(behavior);

  // Text preview and size, for the copy preview only.
  SettingsGroupBox* text = group("copypreview.section.textpreview", this);
  QCheckBox* textPreview = SettingsControls::makeSwitch(
      Settings::enableCopyPreviewText, localized("copypreview.textpreview.enable"), this);
  // Both settings must be on. prepareOnAppear writes enableCopyPreview from the preview mode, so a
  // changed mode reaches this switch through that key when the page is shown again.
  enableWhile(
      textPreview, {Settings::enableCopyPreview.key(), Settings::showCopyStackOnCopy.key()},
      [] { return Settings::enableCopyPreview.get() && Settings::showCopyStackOnCopy.get(); });
  connect(textPreview, &QCheckBox::toggled, this, [](bool on) {
    // Asks whether a value is stored, not what it is. With none, switching the text preview on
    // also chooses the single line; a stored false is a choice and stays.
    if (on && !defaults().value(Settings::copyPreviewTextSingleLine.key()).isValid())
      Settings::copyPreviewTextSingleLine.set(true);
  });
  add(text, QString(), controlLine(localized("copypreview.textpreview.enable"), textPreview,
                                   localized("copypreview.textpreview.description"), text));
  text->addDivider();
  QCheckBox* singleLine = SettingsControls::makeSwitch(Settings::copyPreviewTextSingleLine,
                                                       tr("Single line preview"), this);
  enableWhile(singleLine,
              {Settings::enableCopyPreview.key(), Settings::showCopyStackOnCopy.key(),
               Settings::enableCopyPreviewText.key()},
              [] {
                return Settings::enableCopyPreview.get() && Settings::showCopyStackOnCopy.get() &&
                       Settings::enableCopyPreviewText.get();
              });
  add(text, QString(),
      controlLine(tr("Single line preview"), singleLine,
                  tr("Show one line of text. The window width auto-sizes to fit the "
                     "content, up to 2× the default width."),
                  text));
  column->addWidget(text);

  SettingsGroupBox* size = group("copypreview.section.size", this);
  m_sizeSlider = new SteppedSlider(Settings::copyPreviewStackSize, 50, 150, 5, this);
  m_sizeSlider->setFixedWidth(200);
  m_sizeSlider->setAccessibleName(localized("copypreview.size.content.label"));
  QLabel* sizeValue = label(QString(), this);
  sizeValue->setObjectName(QStringLiteral("stackSizeValue"));
  sizeValue->setFixedWidth(60);
  sizeValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const auto showSize = [sizeValue](double value) {
    sizeValue->setText(whole(value) + localized("copypreview.size.unit"));
  };
  // The label takes the value the slider shows, while the preview is updated by the separate
  // written signal connected below.
  connect(m_sizeSlider, &SteppedSlider::shownValueChanged, sizeValue, showSize);
  // Nothing has been signalled yet at this point, so the first text is set by hand.
  showSize(m_sizeSlider->shownValue());
  connect(m_sizeSlider, &SteppedSlider::written, this, &CopyPreviewPage::handleStackSizeChange);
  {
    // Laid out by hand because controlLine takes one control and puts the description below it;
    // here the description comes first, and the slider and its value share a line.
    auto* box = new QWidget(size);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    QLabel* description = label(localized("copypreview.size.dynamicisland.description"), box, true);
    description->setContentsMargins(0, 0, 0, 5);
    lines->addWidget(description);
    auto* line = new QHBoxLayout;
    line->addWidget(label(localized("copypreview.size.content.label"), box), 1);
    line->addWidget(m_sizeSlider);
    line->addWidget(sizeValue);
    lines->addLayout(line);
    add(size, QString(), box);
  }
  column->addWidget(size);
  for (QWidget* copyPreviewOnly : {static_cast<QWidget*>(text), static_cast<QWidget*>(size)})
    LayoutControls::showWhile(copyPreviewOnly, {Settings::previewMode.key()},
                              [] { return copyPreviewMode(); });

  // Hiding by itself.
  SettingsGroupBox* window = group("copypreview.section.behavior.window", this);
  add(window, QStringLiteral("copyStackAutoHide"),
      controlLine(localized("copypreview.autohide.label"),
                  SettingsControls::makeSwitch(Settings::copyStackAutoHideEnabled,
                                               localized("copypreview.autohide.label"), this),
                  QString(), window));
  window->addDivider();
  {
    auto* box = new QWidget(window);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    auto* slider = new SteppedSlider(Settings::copyStackAutoHideDelay, 0.5, 30, 0.5, box);
    slider->setFixedWidth(200);
    slider->setAccessibleName(localized("copypreview.autohide.delay.label"));
    QLabel* value = label(QString(), box);
    value->setObjectName(QStringLiteral("autoHideDelayValue"));
    value->setFixedWidth(45);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(slider, &SteppedSlider::shownValueChanged, value, [value](double delay) {
      value->setText(delayText(delay) + localized("copypreview.autohide.delay.unit"));
    });
    value->setText(delayText(slider->shownValue()) + localized("copypreview.autohide.delay.unit"));
    QLabel* description = label(localized("copypreview.autohide.delay.description"), box, true);
    // One follower sets all three widgets, so they change together. The line's own label is not
    // among them and keeps its look.
    LayoutControls::follow(box, {Settings::copyStackAutoHideEnabled.key()},
                           [slider, value, description] {
                             const bool on = Settings::copyStackAutoHideEnabled.get();
                             slider->setEnabled(on);
                             value->setEnabled(on);
                             description->setEnabled(on);
                           });
    auto* line = new QHBoxLayout;
    line->addWidget(label(localized("copypreview.autohide.delay.label"), box), 1);
    line->addWidget(slider);
    line->addWidget(value);
    lines->addLayout(line);
    lines->addWidget(description);
    add(window, QString(), box);
  }
  column->addWidget(window);
  column->addStretch(1);
}

// Qt also sends this event when a minimised window is restored, so prepareOnAppear has to stand
// repetition: with valid settings it writes the value that follows from the mode once more.
void CopyPreviewPage::showEvent(QShowEvent* event) {
  SettingsPage::showEvent(event);
  prepareOnAppear();
}

void CopyPreviewPage::hideEvent(QHideEvent* event) {
  SettingsPage::hideEvent(event);
  print(QStringLiteral("[CopyStackSettingsView] View disappeared - closing any open preview windows"));
  closeAllPreviewWindows();
}

// The position check stands alone, but the mode must be migrated before the last statement reads
// it: a stored "compact" becomes "dynamicIsland" first, and copyPreviewMode is then true.
void CopyPreviewPage::prepareOnAppear() {
  const QString position = Settings::copyStackPosition.get();
  if (!windowPositions().contains(position))
    Settings::copyStackPosition.set(QStringLiteral("topRight"));
  if (Settings::previewMode.get() == QLatin1String("compact")) {
    print(QStringLiteral("[CopyStackSettingsView] Migrating from disabled compact mode to copyPreview"));
    Settings::previewMode.set(QStringLiteral("dynamicIsland"));
    Settings::enableCopyPreview.set(true);
  }
  // enableCopyPreview mirrors the mode and is rewritten on each showing, so a differing value set
  // elsewhere lasts only until then.
  Settings::enableCopyPreview.set(copyPreviewMode());
}

void CopyPreviewPage::closeAllPreviewWindows() {
  print(QStringLiteral("[CopyStackSettingsView] Closing existing preview windows before style switch"));
  NotificationCenter::defaultCenter().post(QStringLiteral("closePreviewWindowsNotification"));
  // From here on the next size change opens a new test preview instead of only resizing one.
  m_isPreviewVisible = false;
}

// Finds the file, writes the log and then posts the requests. Without a file it stops before
// anything is posted and leaves m_isPreviewVisible as it was.
void CopyPreviewPage::runTestPreview() {
  const QUrl url = testFileUrl();
  if (url.isEmpty()) {
    print(QStringLiteral("Error: Could not find app icon in the app bundle."));
    return;
  }
  const QString extension = QFileInfo(url.toLocalFile()).suffix().toLower();
  print(QStringLiteral("📦 Test file to preview: %1, extension: %2").arg(LogText::file(url), extension));
  const bool image = kTestImageExtensions.contains(extension);
  print(QStringLiteral("🔍 isImageType: ") + (image ? QStringLiteral("true") : QStringLiteral("false")));
  const double size = Settings::copyPreviewStackSize.get();
  print(QStringLiteral("[DEBUG][CopyStackSettingsView] Stored copyPreviewStackSize value is: ") +
        decimal(size));
  print(QStringLiteral("🧩 copyPreviewStackSize = ") + decimal(size));
  // One arg call replaces both %1 markers, so a size of 100 gives "100.0x100.0".
  print(image ? QStringLiteral("🖼️ Will use image preview size: %1x%1").arg(decimal(size))
              : QStringLiteral("📄 Will use default file preview size: 180x60"));
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.post(AppNotifications::closeStatusBarPopover());
  center.post(QStringLiteral("showTestPreviewDirectlyNotification"), nullptr,
              {{QStringLiteral("fileURL"), url}});
  print(QStringLiteral("Posted showTestPreviewDirectlyNotification for testing (no clipboard copy)."));
  m_isPreviewVisible = true;
}

// The first size written while no preview is open brings one up before the update is posted; going
// on from 105 to 110 posts the update alone.
void CopyPreviewPage::handleStackSizeChange(double size) {
  if (!m_isPreviewVisible) {
    runTestPreview();
    m_isPreviewVisible = true;
  }
  // Comes after the preview request and carries the size passed in, without reading the setting
  // again.
  NotificationCenter::defaultCenter().post(QStringLiteral("updateCopyPreviewSizeNotification"),
                                           nullptr, {{QStringLiteral("size"), size}});
}
