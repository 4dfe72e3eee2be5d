// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <functional>
#include <optional>

#include "Categories/Category.h"
#include "Ui/HistoryList/RenderingConfiguration.h"
#include "Ui/Kit/ThemeColors.h"

class CardListDelegate;
class ClipboardItem;
class HistoryFeed;
class HistoryPaste;
class ItemCopyAction;
class ItemRowDelegate;
class LinkPreviewRepair;
class MinimalRowDelegate;
class QAbstractItemView;
class ThemeManager;
class UserDefaults;

// What every row, card and minimal row of one history view is drawn with: the rendering
// configuration read from the settings, the theme in effect, each item's category, the copy
// flash and the next sequential item, the link repairs and the thumbnails. One of these per
// view hands them to every delegate the view uses and hands them again whenever one of them
// changes, so that no delegate falls back on a default of its own. Main thread.
class ListPresentation : public QObject {
  Q_OBJECT
 public:
  struct Sources {
    // The theme in effect (null: the light system palette).
    ThemeManager* themes = nullptr;
    // The history: each item's category and the sequential paste (null: neither).
    HistoryFeed* history = nullptr;
    // Where copies from the lists flash their row (null: no flash).
    ItemCopyAction* copyFeedback = nullptr;
    // The store repairs of link items (null: rows start no repair).
    LinkPreviewRepair* linkRepair = nullptr;
    // The sequential paste of `history` (null with it).
    HistoryPaste* pastes = nullptr;
  };
  // What a view changes in the configuration for its own delegates (a strip's cells).
  using Adjustment = std::function<void(RenderingConfiguration&)>;
  // The theme in effect and the opacity of the rows' card material.
  struct Look {
    AppTheme theme = AppTheme::system;
    ThemeColors colors = ThemeColors::defaultPalette(ColorScheme::light);
    ColorScheme scheme = ColorScheme::light;
    double cellTransparency = 85;  // percent (Settings::cellTransparency)
    bool operator==(const Look&) const = default;
  };

  ListPresentation(UserDefaults& defaults, Sources sources, RenderingConfiguration::LayoutType layout,
                   QObject* parent = nullptr);

  // The configuration the settings give the rows of a list of this layout.
  static RenderingConfiguration readConfiguration(const UserDefaults& defaults,
                                                  RenderingConfiguration::LayoutType layout);
  const RenderingConfiguration& configuration() const { return m_config; }
  std::optional<QUuid> recentlyCopiedId() const;
  std::optional<QUuid> nextSequentialId() const;
  std::optional<Category> categoryOf(const ClipboardItem& item) const;
  Look look() const;
  // The settings the presentation reads, for the lists that take more of them (Quick Paste).
  const UserDefaults& settings() const { return m_defaults; }

  // The copy action may be made after the view, and so may the repairs.
  void setCopyFeedback(ItemCopyAction* copyFeedback);
  void setLinkRepair(LinkPreviewRepair* repair);
  // A copy made by the view itself: its row flashes as a copy through the copy action does.
  void flash(const QUuid& id);

  // Hands everything to the delegate now and after each change.
  void attach(ItemRowDelegate* delegate, Adjustment adjust = {});
  void attach(CardListDelegate* delegate, Adjustment adjust = {});
  void attach(MinimalRowDelegate* delegate);
  // A list drawn by delegates of its own (the Quick Paste rows): `apply` is called now and after
  // every change of a setting or of the theme, for as long as `owner` lives.
  void follow(QObject* owner, std::function<void(const ListPresentation&)> apply);

  // The rows of `view` on screen are the only ones whose images the attached delegates keep;
  // followed as the view scrolls, resizes and its rows change.
  void trackVisibleRows(QAbstractItemView* view);
  static QSet<QUuid> visibleIds(const QAbstractItemView* view);

 signals:
  // The configuration or the theme changed and was handed on.
  void changed();

 private:
  struct RowDelegate {
    QPointer<ItemRowDelegate> delegate;
    Adjustment adjust;
  };
  void apply(ItemRowDelegate& delegate, const Adjustment& adjust, bool themeOnly = false);
  void apply(CardListDelegate& delegate);
  void apply(MinimalRowDelegate& delegate);
  void readSettings(const QString& key);
  void applyTheme();
  void applyCopyFeedback();
  void repaint();
  void notifyFollowers();
  void refreshVisibleRows(QAbstractItemView* view);

  UserDefaults& m_defaults;
  Sources m_sources;
  RenderingConfiguration::LayoutType m_layout;
  RenderingConfiguration m_config;
  QList<RowDelegate> m_rows;
  QList<QPointer<CardListDelegate>> m_cards;
  QList<QPointer<MinimalRowDelegate>> m_minimal;
  struct Follower {
    QPointer<QObject> owner;
    std::function<void(const ListPresentation&)> apply;
  };
  QList<Follower> m_followers;
  double m_cellTransparency = 85;
  QMetaObject::Connection m_copyConnection;
  QMetaObject::Connection m_repairConnection;
  std::optional<QUuid> m_flash;
};
