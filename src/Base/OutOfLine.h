// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

template <typename T>
class OutOfLine;

namespace detail {
template <typename U>
struct IsOutOfLine : std::false_type {};
template <typename T>
struct IsOutOfLine<OutOfLine<T>> : std::true_type {};
template <typename U>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// An optional value kept on the heap: one pointer wide while absent, for the fields of objects
// that exist by the hundred thousand and rarely carry the value. Reads and writes like
// std::optional<T> and hands out a `const std::optional<T>&` view, so getters keep returning
// optionals. Copies copy the value.
template <typename T>
class OutOfLine {
 public:
  using value_type = T;

  OutOfLine() noexcept = default;
  OutOfLine(std::nullopt_t) noexcept {}
  OutOfLine(const std::optional<T>& value) { assign(value); }
  OutOfLine(std::optional<T>&& value) { assign(std::move(value)); }
  template <typename U = T>
    requires(std::constructible_from<T, U &&> &&
             !detail::IsOutOfLine<std::remove_cvref_t<U>>::value &&
             !detail::IsOptional<std::remove_cvref_t<U>>::value &&
             !std::same_as<std::remove_cvref_t<U>, std::nullopt_t>)
  OutOfLine(U&& value) : m_value(std::make_unique<std::optional<T>>(std::forward<U>(value))) {}
  OutOfLine(const OutOfLine& other) { assign(other.get()); }
  OutOfLine(OutOfLine&& other) noexcept = default;

  OutOfLine& operator=(const OutOfLine& other) {
    if (this != &other) assign(other.get());
    return *this;
  }
  OutOfLine& operator=(OutOfLine&& other) noexcept = default;
  OutOfLine& operator=(std::nullopt_t) noexcept {
    m_value.reset();
    return *this;
  }
  OutOfLine& operator=(const std::optional<T>& value) {
    assign(value);
    return *this;
  }
  OutOfLine& operator=(std::optional<T>&& value) {
    assign(std::move(value));
    return *this;
  }
  template <typename U = T>
    requires(std::constructible_from<T, U &&> &&
             !detail::IsOutOfLine<std::remove_cvref_t<U>>::value &&
             !detail::IsOptional<std::remove_cvref_t<U>>::value &&
             !std::same_as<std::remove_cvref_t<U>, std::nullopt_t>)
  OutOfLine& operator=(U&& value) {
    if (m_value)
      **m_value = std::forward<U>(value);
    else
      m_value = std::make_unique<std::optional<T>>(std::forward<U>(value));
    return *this;
  }

  // The value as an optional; absent values share one empty optional.
  const std::optional<T>& get() const { return m_value ? *m_value : empty(); }
  operator const std::optional<T>&() const { return get(); }

  bool has_value() const noexcept { return m_value != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }
  T& operator*() { return **m_value; }
  const T& operator*() const { return **m_value; }
  T* operator->() { return &**m_value; }
  const T* operator->() const { return &**m_value; }
  T& value() { return ensureValue(); }
  const T& value() const { return get().value(); }
  template <typename U>
  T value_or(U&& fallback) const {
    return m_value ? **m_value : static_cast<T>(std::forward<U>(fallback));
  }
  void reset() noexcept { m_value.reset(); }
  template <typename... Args>
  T& emplace(Args&&... args) {
    m_value = std::make_unique<std::optional<T>>(std::in_place, std::forward<Args>(args)...);
    return **m_value;
  }

  friend bool operator==(const OutOfLine& a, const OutOfLine& b) { return a.get() == b.get(); }
  friend bool operator==(const OutOfLine& a, std::nullopt_t) { return !a.has_value(); }
  // Not a template, so that it wins over the standard optional's own comparisons.
  friend bool operator==(const OutOfLine& a, const std::optional<T>& b) { return a.get() == b; }
  template <typename U>
    requires(!detail::IsOutOfLine<U>::value && !detail::IsOptional<U>::value &&
             !std::same_as<U, std::nullopt_t>)
  friend bool operator==(const OutOfLine& a, const U& b) {
    return a.get() == b;
  }

 private:
  static const std::optional<T>& empty() {
    static const std::optional<T> none;
    return none;
  }
  template <typename O>
  void assign(O&& value) {
    if (!value)
      m_value.reset();
    else if (m_value)
      **m_value = *std::forward<O>(value);
    else
      m_value = std::make_unique<std::optional<T>>(std::forward<O>(value));
  }
  T& ensureValue() {
    if (!m_value) (void)empty().value();  // throws std::bad_optional_access
    return **m_value;
  }

  // Null while absent; otherwise an optional that holds the value.
  std::unique_ptr<std::optional<T>> m_value;
};
