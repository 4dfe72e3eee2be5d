// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "Ui/Collection/CollectionFilters.h"

class QHBoxLayout;
class QScrollArea;
class QToolButton;
class ThemeManager;

// A row of pills picking the source applications the collection window shows: "All" (selected
// while none is picked) and one pill per application, any number picked at once. A row wider
// than the bar scrolls, with a chevron at either end that pages by about a viewport.
class CollectionAppFilterBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kEstimatedPillWidth = 110;
  static constexpr double kPadding = 56;

  explicit CollectionAppFilterBar(ThemeManager* theme, QWidget* parent = nullptr);

  // What the bar shows; `changed` gets the filter value with only its applications changed.
  void setState(const CollectionFilters& filters, const QList<SourceAppInfo>& apps);
  std::function<void(const CollectionFilters&)> changed;

  void showAllApps();
  void toggleApp(const QString& id);
  void scrollLeft();
  void scrollRight();

  // The paging arithmetic, in points.
  static int pageSize(double viewportWidth);
  static int currentIndex(double scrollOffset, int appCount);
  static bool canScrollRight(double scrollOffset, double contentWidth, double viewportWidth);

  QToolButton* allPill() const { return m_all; }
  QList<QToolButton*> appPills() const { return m_pills; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void updateChevrons();
  void scrollTo(QWidget* pill, bool trailing);
  void stylePill(QToolButton* pill, bool selected);

  ThemeManager* m_theme;
  CollectionFilters m_filters;
  QList<SourceAppInfo> m_apps;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_row = nullptr;
  QHBoxLayout* m_rowLayout = nullptr;
  QToolButton* m_all = nullptr;
  QList<QToolButton*> m_pills;
  QToolButton* m_left = nullptr;
  QToolButton* m_right = nullptr;
};
