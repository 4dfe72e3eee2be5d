// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/CategoriesPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/Settings.h"
#include "Categories/CategoryManager.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Settings/CategoryDialog.h"
#include "Ui/Settings/LayoutControls.h"

namespace {

using LayoutControls::label;
using LayoutControls::localized;

// Builds a settings page from a category manager: a fixed header and help text, with a replaceable
// middle part for the user's own cards, the smart categories and the display switches. The
// controls write straight to the manager or open a dialog. The manager's change signals then queue
// one rebuild that reads the lists again and replaces the middle part. Nothing on screen is
// patched in place, so a new control has to be set from the manager's state before its signal is
// connected. Dialogs and the delete alert open without blocking, and guarded pointers keep a
// second one from opening beside them.
QLabel* headline(const QString& text, QWidget* parent) {
  QLabel* result = label(text, parent);
  QFont font = result->font();
  font.setBold(true);
  result->setFont(font);
  return result;
}

// The background role shows only because auto-fill is on; without it a child widget lets its
// parent's background through. Shared by the category cards and the option groups, so both keep
// the same look.
QFrame* cardFrame(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setAutoFillBackground(true);
  frame->setBackgroundRole(QPalette::AlternateBase);
  return frame;
}

// The symbol on a tile of its colour at a sixth of its strength.
QPixmap iconTile(const QString& icon, const QColor& colour) {
  // A 16-pixel symbol leaves 8 pixels over in a 24-pixel tile, hence the offset of 4 on both axes
  // when it is drawn. Change these sizes together or the symbol drifts off centre.
  QPixmap tile(24, 24);
  tile.fill(Qt::transparent);
  QPainter painter(&tile);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = colour;
  tint.setAlphaF(0.15);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawRoundedRect(QRectF(0, 0, 24, 24), 6, 6);
  painter.drawPixmap(4, 4, SymbolIcon::pixmap(icon, 16, colour));
  return tile;
}

}  // namespace

// The header, dividers and help block are built once here; what depends on the manager goes under
// m_content and is left to rebuild(). A null manager is allowed: no signals are connected, and the
// "add" button still shows but prepareNewCategory() returns at once.
CategoriesPage::CategoriesPage(CategoryManager* categories, QWidget* parent)
    : SettingsPage(parent), m_categories(categories) {
  setObjectName(QStringLiteral("settingsCategoriesPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(this);
  auto* headerLine = new QHBoxLayout(header);
  headerLine->setContentsMargins(20, 20, 20, 16);
  QLabel* title = headline(localized("category.section.title"), header);
  QFont big = title->font();
  // Scaled from the headline's own size, so the title follows the application font: 10 points
  // become 13.
  big.setPointSizeF(big.pointSizeF() * 1.3);
  title->setFont(big);
  headerLine->addWidget(title, 1);
  auto* add = new QPushButton(localized("category.button.add"), header);
  add->setObjectName(QStringLiteral("addCategory"));
  add->setToolTip(localized("category.help.create"));
  add->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("plus"), 12, Qt::white)));
  add->setStyleSheet(QStringLiteral(
      "QPushButton { background: palette(highlight); color: white; border: none;"
      " border-radius: 6px; padding: 6px 12px; font-weight: 500; }"));
  connect(add, &QPushButton::clicked, this, &CategoriesPage::prepareNewCategory);
  headerLine->addWidget(add);
  column->addWidget(header);
  column->addWidget(LayoutControls::divider(this));

  auto* content = new QWidget(this);
  // Kept as a member because rebuild() puts its fresh container in this layout, which holds the
  // page's place between the two dividers.
  m_content = new QVBoxLayout(content);
  m_content->setContentsMargins(20, 16, 20, 16);
  m_content->setSpacing(8);
  column->addWidget(content);
  column->addWidget(LayoutControls::divider(this));
  column->addSpacing(20);

  auto* help = new QWidget(this);
  help->setAutoFillBackground(true);
  help->setBackgroundRole(QPalette::AlternateBase);
  auto* helpColumn = new QVBoxLayout(help);
  helpColumn->setContentsMargins(20, 0, 20, 20);
  helpColumn->setSpacing(8);
  helpColumn->addWidget(headline(localized("category.help.title"), help));
  for (const char* line : {"category.help.content.line1", "category.help.content.line2",
                           "category.help.content.line3", "category.help.content.line4"})
    helpColumn->addWidget(label(localized(line), help, true));
  column->addWidget(help);
  column->addStretch(1);

  if (m_categories) {
    // Rebuilt after the change that is being handled, not from inside one of its buttons.
    const auto queue = [this] {
      // Folds a burst of signals into one rebuild. If one action raises both categoriesChanged and
      // settingsChanged, the first sets the flag and starts the timer, and the second returns
      // here.
      if (m_rebuildQueued) return;
      m_rebuildQueued = true;
      // A zero timeout runs once control is back in the event loop. With the page as context, the
      // call is dropped if the page is destroyed first.
      QTimer::singleShot(0, this, [this] {
        // Cleared before rebuilding, so a change reported during rebuild() queues another pass
        // instead of being lost.
        m_rebuildQueued = false;
        rebuild();
      });
    };
    connect(m_categories, &CategoryManager::categoriesChanged, this, queue);
    connect(m_categories, &CategoryManager::settingsChanged, this, queue);
  }
  rebuild();
}

// Replaces the whole middle part with widgets made from the manager's present state. The
// constructor calls it directly and later changes reach it through the queued timer. Pointers to
// widgets inside the sections do not survive a call.
void CategoriesPage::rebuild() {
  if (m_sections) {
    // Deletion waits for the event loop, so the old container is hidden first; otherwise old and
    // new would share the layout and both be visible for a moment.
    m_sections->hide();
    m_sections->deleteLater();
  }
  m_sections = new QWidget(this);
  auto* column = new QVBoxLayout(m_sections);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  m_content->addWidget(m_sections);
  // With no manager the empty container stays in place, so m_sections is valid for the next call.
  if (!m_categories) return;

  const QList<Category> user = m_categories->userCategories();
  if (user.isEmpty()) {
    auto* empty = new QWidget(m_sections);
    empty->setObjectName(QStringLiteral("categoriesEmptyState"));
    auto* lines = new QVBoxLayout(empty);
    lines->setContentsMargins(20, 40, 20, 40);
    lines->setSpacing(12);
    QLabel* heading = headline(localized("category.empty.title"), empty);
    heading->setForegroundRole(QPalette::PlaceholderText);
    heading->setAlignment(Qt::AlignCenter);
    lines->addWidget(heading);
    QLabel* description = label(localized("category.empty.description"), empty, true);
    description->setAlignment(Qt::AlignCenter);
    lines->addWidget(description);
    auto* first = new QPushButton(localized("category.button.create.first"), empty);
    first->setObjectName(QStringLiteral("createFirstCategory"));
    connect(first, &QPushButton::clicked, this, &CategoriesPage::prepareNewCategory);
    lines->addWidget(first, 0, Qt::AlignCenter);
    column->addWidget(empty);
  } else {
    auto* custom = new QWidget(m_sections);
    custom->setObjectName(QStringLiteral("customCategories"));
    auto* lines = new QVBoxLayout(custom);
    lines->setContentsMargins(0, 0, 0, 16);
    lines->setSpacing(8);
    lines->addWidget(headline(localized("category.section.custom"), custom));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    // Cards fill two columns row by row: index 3 lands in row 1, column 1, and five categories
    // take three rows with the last cell empty.
    for (int i = 0; i < user.size(); ++i) grid->addWidget(card(user[i], true, custom), i / 2, i % 2);
    // Equal stretch on both columns shares out the width, so a lone card does not spread across
    // the full row.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    lines->addLayout(grid);
    column->addWidget(custom);
  }

  const QList<Category> smart = m_categories->smartCategories();
  // Leaving here also skips the display options at the end, which are shown only when smart
  // categories exist and are switched on.
  if (smart.isEmpty()) return;
  auto* smartBox = new QWidget(m_sections);
  smartBox->setObjectName(QStringLiteral("smartCategories"));
  auto* lines = new QVBoxLayout(smartBox);
  lines->setContentsMargins(0, 0, 0, 16);
  lines->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->addWidget(headline(localized("category.section.smart"), smartBox), 1);
  auto* toggle = new QCheckBox(smartBox);
  toggle->setObjectName(Settings::enableSmartCategories.key());
  toggle->setAccessibleName(localized("category.section.smart"));
  // Set before the connection below, so showing the stored state does not write it back to the
  // manager.
  toggle->setChecked(m_categories->enableSmartCategories());
  // The slot holds a guarded pointer because the manager is not owned by the page and may be
  // destroyed while the checkbox still exists.
  QPointer<CategoryManager> manager = m_categories;
  connect(toggle, &QCheckBox::toggled, this, [manager](bool on) {
    if (manager) manager->setEnableSmartCategories(on);
  });
  header->addWidget(toggle);
  lines->addLayout(header);
  // Switched off, the section keeps its header and checkbox, so it can be turned on again, but a
  // notice stands in for the cards.
  if (m_categories->enableSmartCategories()) {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    for (int i = 0; i < smart.size(); ++i)
      grid->addWidget(card(smart[i], false, smartBox), i / 2, i % 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    lines->addLayout(grid);
  } else {
    QLabel* notice = label(tr("Smart categories are disabled. Enable to automatically "
                              "categorize items by type."),
                           smartBox, true);
    notice->setObjectName(QStringLiteral("smartCategoriesDisabled"));
    notice->setContentsMargins(0, 4, 0, 4);
    lines->addWidget(notice);
  }
  column->addWidget(smartBox);
  // Parented to m_sections, so the options go away with the rest at the next rebuild.
  if (m_categories->enableSmartCategories()) column->addWidget(displayOptions(m_sections));
}

// Makes one card, with the edit and delete buttons only when `editable` is true; rebuild() passes
// true for user categories and false for smart ones. The id in the object name tells apart cards
// whose categories share a name.
QWidget* CategoriesPage::card(const Category& category, bool editable, QWidget* parent) {
  QFrame* frame = cardFrame(parent);
  frame->setObjectName(QStringLiteral("categoryCard.") + category.id.toString(QUuid::WithoutBraces));
  frame->setAccessibleName(category.name);
  auto* line = new QHBoxLayout(frame);
  line->setContentsMargins(12, 12, 12, 12);
  line->setSpacing(12);
  auto* icon = new QLabel(frame);
  // A stored colour that does not parse falls back to gray, so the card still gets a tile.
  icon->setPixmap(iconTile(category.icon,
                           CategoryDialog::colorFromHex(category.color).value_or(QColor(Qt::gray))));
  line->addWidget(icon);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  // Drawn as typed: no markup, no mnemonic, one line.
  QLabel* name = label(category.name, frame);
  name->setObjectName(QStringLiteral("categoryName"));
  name->setWordWrap(false);
  // Together with the Ignored policy this lets a long name be cut off at the label's edge. With
  // the usual policy its full text width would become a minimum and push the card, and with it the
  // column, wider.
  name->setMinimumWidth(10);
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont font = name->font();
  font.setWeight(QFont::Medium);
  name->setFont(font);
  names->addWidget(name);
  names->addWidget(label(Category::displayName(category.type), frame, true));
  line->addLayout(names, 1);
  if (editable) {
    auto* edit = new QToolButton(frame);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setAutoRaise(true);
    edit->setToolTip(localized("category.help.edit"));
    // Named with their category: a reader meets a pair of these on every card.
    edit->setAccessibleName(tr("Edit %1").arg(category.name));
    edit->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("pencil"), 11, QColor(0x0a, 0x84, 0xff))));
    auto* remove = new QToolButton(frame);
    remove->setObjectName(QStringLiteral("delete"));
    remove->setAutoRaise(true);
    remove->setToolTip(localized("category.help.delete"));
    remove->setAccessibleName(tr("Delete %1").arg(category.name));
    remove->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("trash"), 11, QColor(0xff, 0x3b, 0x30))));
    // Both slots capture the category by value. The reference passed in points into a list local
    // to rebuild(), which is gone by the time a button is clicked.
    connect(edit, &QToolButton::clicked, this, [this, category] { beginEditing(category); });
    connect(remove, &QToolButton::clicked, this, [this, category] { requestDeletion(category); });
    line->addWidget(edit);
    line->addWidget(remove);
  }
  return frame;
}

// Builds two groups of switches from tables of settings. It uses m_categories without a check, so
// it has to be called with a live manager, as rebuild() does after its own null test.
QWidget* CategoriesPage::displayOptions(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("categoryDisplayOptions"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(16);
  QPointer<CategoryManager> manager = m_categories;
  // One row of a group: the object name, two text keys, and member pointers to the getter and
  // setter. A new switch needs a table entry below and no further wiring.
  struct Option {
    QString name;
    const char* label;
    const char* description;
    bool (CategoryManager::*get)() const;
    void (CategoryManager::*set)(bool);
  };
  // Capturing by reference is fine for this lambda because it runs only during this call. The
  // slots connected inside it outlive the call and therefore capture by value.
  const auto optionCard = [&](const char* title, const QList<Option>& options) {
    auto* part = new QWidget(box);
    auto* lines = new QVBoxLayout(part);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    lines->addWidget(headline(localized(title), part));
    QFrame* frame = cardFrame(part);
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(12);
    for (const Option& option : options) {
      auto* row = new QHBoxLayout;
      row->addWidget(LayoutControls::titled(localized(option.label), localized(option.description), frame), 1);
      auto* toggle = new QCheckBox(frame);
      toggle->setObjectName(option.name);
      toggle->setAccessibleName(localized(option.label));
      toggle->setChecked((m_categories->*option.get)());
      // Copied out because the option table is a temporary that ends with the optionCard() call,
      // long before a toggle can happen.
      const auto set = option.set;
      connect(toggle, &QCheckBox::toggled, this, [manager, set](bool on) {
        if (manager) (manager.data()->*set)(on);
      });
      row->addWidget(toggle);
      rows->addLayout(row);
      // The width row belongs to the borders switch and is built only while borders are on.
      // Turning the switch makes the row appear or go at the next rebuild, not at once.
      if (option.name == Settings::showCategoryBorders.key() &&
          m_categories->showCategoryBorders()) {
        auto* width = new QHBoxLayout;
        width->setContentsMargins(8, 0, 0, 0);
        width->addWidget(label(localized("category.option.border.width"), frame, true));
        auto* slider = new QSlider(Qt::Horizontal, frame);
        slider->setObjectName(Settings::categoryBorderWidth.key());
        slider->setAccessibleName(localized("category.option.border.width"));
        slider->setRange(1, 20);
        slider->setMaximumWidth(160);
        const qint64 stored = m_categories->categoryBorderWidth();
        // Clamped while still 64-bit, so a huge stored number cannot wrap when narrowed to int. A
        // stored 35 puts the handle at 20 while the label reads 35px. The slots are connected
        // afterwards, so the clamped value is not saved merely by opening the page.
        slider->setValue(int(std::clamp<qint64>(stored, 1, 20)));
        QLabel* value = label(tr("%1px").arg(stored), frame, true);
        value->setObjectName(QStringLiteral("categoryBorderWidthValue"));
        value->setFixedWidth(36);
        // Written when the handle is let go (or a key step lands), not on every pixel of a drag.
        connect(slider, &QSlider::valueChanged, value, [value, slider, manager](int v) {
          value->setText(tr("%1px").arg(v));
          // Dragging from 3 to 9 updates the text on the way but skips the write, since the handle
          // is down; the release slot below then stores 9. A key step has no handle down and is
          // stored here. Writing in mid-drag could also lead to a rebuild that replaces the slider
          // being held.
          if (!slider->isSliderDown() && manager) manager->setCategoryBorderWidth(v);
        });
        connect(slider, &QSlider::sliderReleased, this, [slider, manager] {
          if (manager) manager->setCategoryBorderWidth(slider->value());
        });
        width->addWidget(slider);
        width->addWidget(value);
        width->addStretch(1);
        rows->addLayout(width);
      }
    }
    lines->addWidget(frame);
    column->addWidget(part);
  };
  optionCard("category.display.options.title",
             {{Settings::showCategoryTextLabels.key(), "category.option.show.labels", "category.option.labels.description",
               &CategoryManager::showCategoryTextLabels, &CategoryManager::setShowCategoryTextLabels},
              {Settings::showCategoryIcons.key(), "category.option.show.icons", "category.option.icons.description",
               &CategoryManager::showCategoryIcons, &CategoryManager::setShowCategoryIcons},
              {Settings::showCategoryColorIndicators.key(), "category.option.show.colors",
               "category.option.colors.description", &CategoryManager::showCategoryColorIndicators,
               &CategoryManager::setShowCategoryColorIndicators},
              {Settings::showCategoryBorders.key(), "category.option.show.borders", "category.option.borders.description",
               &CategoryManager::showCategoryBorders, &CategoryManager::setShowCategoryBorders}});
  optionCard("category.types.display.title",
             {{Settings::showIndicatorsForUserCategories.key(), "category.type.display.custom",
               "category.type.display.custom.description", &CategoryManager::showIndicatorsForUserCategories,
               &CategoryManager::setShowIndicatorsForUserCategories},
              {Settings::showIndicatorsForSmartCategories.key(), "category.type.display.smart",
               "category.type.display.smart.description", &CategoryManager::showIndicatorsForSmartCategories,
               &CategoryManager::setShowIndicatorsForSmartCategories}});
  return box;
}

// m_dialog is shared with beginEditing(), so at most one category dialog is open, whether for
// creating or editing. It deletes itself on closing, which empties the guarded pointer and lets
// the next request through.
void CategoriesPage::prepareNewCategory() {
  if (!m_categories || m_dialog) return;
  m_dialog = new CategoryDialog(*m_categories, std::nullopt, {}, window());
  m_dialog->setAttribute(Qt::WA_DeleteOnClose);
  m_dialog->open();
}

void CategoriesPage::beginEditing(const Category& category) {
  if (!m_categories || m_dialog) return;
  // The three editable values seed the form, while the full category goes along separately so that
  // the dialog can tell the manager which one to update.
  CategoryDialog::Fields fields;
  fields.name = category.name;
  fields.color = category.color;
  fields.icon = category.icon;
  m_dialog = new CategoryDialog(*m_categories, category, fields, window());
  m_dialog->setAttribute(Qt::WA_DeleteOnClose);
  m_dialog->open();
}

// Keeps its own copy of the category until the alert is answered, because a rebuild may replace
// the card that asked. A second request while the alert is open is ignored, so the stored category
// cannot be swapped under the question on screen.
void CategoriesPage::requestDeletion(const Category& category) {
  if (!m_categories || m_deleteAlert) return;
  m_categoryToDelete = category;
  auto* alert = new QMessageBox(QMessageBox::Warning, localized("category.alert.delete.title"),
                                localized("category.alert.delete.message").arg(category.name),
                                QMessageBox::NoButton, window());
  alert->setObjectName(QStringLiteral("deleteCategoryAlert"));
  // The name is shown as typed, never as markup.
  alert->setTextFormat(Qt::PlainText);
  alert->addButton(localized("common.button.cancel"), QMessageBox::RejectRole);
  QPushButton* remove = alert->addButton(localized("common.button.delete"), QMessageBox::DestructiveRole);
  alert->setAttribute(Qt::WA_DeleteOnClose);
  connect(alert, &QMessageBox::buttonClicked, this, [this, remove](QAbstractButton* button) {
    // Taken into a local before the member is cleared, so the pending state is already empty when
    // deleteCategory() sets off its change signals.
    const std::optional<Category> subject = m_categoryToDelete;
    m_categoryToDelete.reset();
    // The manager is tested again since it may have gone away while the alert was open. Any button
    // other than the delete button just drops the request.
    if (button == remove && subject && m_categories) m_categories->deleteCategory(*subject);
  });
  // Also clears the request when the alert is dismissed as rejected; resetting an optional that is
  // already empty does no harm.
  connect(alert, &QMessageBox::rejected, this, [this] { m_categoryToDelete.reset(); });
  m_deleteAlert = alert;
  alert->open();
}
