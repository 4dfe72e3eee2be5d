// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

// An optional text for the fields of objects that exist by the hundred thousand and take one of
// a few values (a source application's identifier, a remembered category name): one pointer
// wide. Each value is kept once for the whole process, in a table of at most kMostShared texts
// that lives as long as the process; a value that finds the table full is kept by the field
// itself. Reads like std::optional<QString> and hands out a `const std::optional<QString>&`, so
// getters keep returning optionals. Copies and reads are safe on any thread.
class SharedText {
 public:
  static constexpr int kMostShared = 4096;

  SharedText() noexcept = default;
  SharedText(std::nullopt_t) noexcept {}
  SharedText(const std::optional<QString>& value) { assign(value); }
  SharedText(const QString& value) { assign(value); }
  SharedText(const SharedText& other) { copyFrom(other); }
  SharedText(SharedText&& other) noexcept : m_bits(std::exchange(other.m_bits, 0)) {}
  ~SharedText() { release(); }

  SharedText& operator=(const SharedText& other) {
    if (this != &other) {
      release();
      copyFrom(other);
    }
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    if (this != &other) {
      release();
      m_bits = std::exchange(other.m_bits, 0);
    }
    return *this;
  }
  SharedText& operator=(std::nullopt_t) noexcept {
    release();
    return *this;
  }
  SharedText& operator=(const std::optional<QString>& value) {
    release();
    if (value) assign(*value);
    return *this;
  }
  SharedText& operator=(const QString& value) {
    release();
    assign(value);
    return *this;
  }

  const std::optional<QString>& get() const {
    if (!m_bits) return empty();
    return *reinterpret_cast<const std::optional<QString>*>(m_bits & ~std::uintptr_t(1));
  }
  operator const std::optional<QString>&() const { return get(); }

  bool has_value() const noexcept { return m_bits != 0; }
  explicit operator bool() const noexcept { return has_value(); }
  const QString& operator*() const { return *get(); }
  const QString* operator->() const { return &*get(); }
  const QString& value() const { return get().value(); }
  QString value_or(const QString& fallback) const { return m_bits ? **this : fallback; }
  void reset() noexcept { release(); }
  // The value's place in the process's table: the same for every field that holds the value, and
  // never another value's for the life of the process. Null while absent, or when the value is
  // the field's own.
  const std::optional<QString>* sharedValue() const noexcept {
    return (m_bits & 1) ? nullptr : reinterpret_cast<const std::optional<QString>*>(m_bits);
  }

  friend bool operator==(const SharedText& a, const SharedText& b) { return a.get() == b.get(); }
  friend bool operator==(const SharedText& a, std::nullopt_t) { return !a.has_value(); }
  // Not templates, so that they win over the standard optional's own comparisons.
  friend bool operator==(const SharedText& a, const std::optional<QString>& b) {
    return a.get() == b;
  }
  friend bool operator==(const SharedText& a, const QString& b) { return a.get() == b; }

 private:
  static const std::optional<QString>& empty() {
    static const std::optional<QString> none;
    return none;
  }
  void assign(const std::optional<QString>& value) {
    if (value) assign(*value);
  }
  // Takes `value` from the table, or keeps it here when the table is full.
  void assign(const QString& value);
  void copyFrom(const SharedText& other) {
    if (other.m_bits & 1)
      m_bits = own(*other);
    else
      m_bits = other.m_bits;
  }
  static std::uintptr_t own(const QString& value);
  void release() noexcept;

  // The address of the value's optional; its lowest bit set when this field owns it.
  std::uintptr_t m_bits = 0;
};
