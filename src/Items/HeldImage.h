// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <memory>
#include <utility>

// A decoded picture that an item may keep for a while (most items never do): one pointer wide
// while empty. Reads as the QImage it holds, a null one while empty; a null image assigned
// empties it.
class HeldImage {
 public:
  HeldImage() noexcept = default;
  HeldImage(const HeldImage&) = delete;
  HeldImage& operator=(const HeldImage&) = delete;
  HeldImage(HeldImage&&) noexcept = default;
  HeldImage& operator=(HeldImage&&) noexcept = default;

  HeldImage& operator=(const QImage& image) {
    if (image.isNull())
      m_image.reset();
    else if (m_image)
      *m_image = image;
    else
      m_image = std::make_unique<QImage>(image);
    return *this;
  }
  bool isNull() const noexcept { return !m_image; }
  const QImage& image() const { return m_image ? *m_image : none(); }
  operator const QImage&() const { return image(); }
  void swap(HeldImage& other) noexcept { std::swap(m_image, other.m_image); }

 private:
  static const QImage& none() {
    static const QImage empty;
    return empty;
  }
  std::unique_ptr<QImage> m_image;
};
