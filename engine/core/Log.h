#pragma once

#include <cstddef>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

// One argument of a formatted log line, held without the formatting library so this header stays light
// (it is included nearly everywhere). Numbers, booleans, characters, strings and untyped pointers.
class LogArg {
 public:
  enum class Kind : unsigned char { Bool, Char, Signed, Unsigned, Float, Double, LongDouble, String, Pointer };

  template <class T>
  requires std::is_arithmetic_v<std::remove_cvref_t<T>> LogArg(
      const T& value) {  // implicit: arguments convert as they are passed
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      kind_ = Kind::Bool;
      bool_ = value;
    } else if constexpr (std::is_same_v<U, char>) {
      kind_ = Kind::Char;
      char_ = value;
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
      kind_ = Kind::Signed;
      signed_ = value;
    } else if constexpr (std::is_integral_v<U>) {
      kind_ = Kind::Unsigned;
      unsigned_ = value;
    } else if constexpr (std::is_same_v<U, float>) {
      kind_ = Kind::Float;
      float_ = value;
    } else if constexpr (std::is_same_v<U, double>) {
      kind_ = Kind::Double;
      double_ = value;
    } else {
      kind_ = Kind::LongDouble;
      longDouble_ = value;
    }
  }
  LogArg(std::string_view value) : kind_(Kind::String), string_{value.data(), value.size()} {}
  LogArg(const std::string& value) : LogArg(std::string_view(value)) {}
  LogArg(const char* value) : LogArg(value != nullptr ? std::string_view(value) : std::string_view("(null)")) {}
  LogArg(const void* value) : kind_(Kind::Pointer), pointer_(value) {}
  LogArg(std::nullptr_t) : kind_(Kind::Pointer), pointer_(nullptr) {}

  Kind kind() const { return kind_; }
  bool boolValue() const { return bool_; }
  char charValue() const { return char_; }
  long long signedValue() const { return signed_; }
  unsigned long long unsignedValue() const { return unsigned_; }
  float floatValue() const { return float_; }
  double doubleValue() const { return double_; }
  long double longDoubleValue() const { return longDouble_; }
  std::string_view stringValue() const { return {string_.data, string_.size}; }
  const void* pointerValue() const { return pointer_; }

 private:
  struct Text {
    const char* data;
    std::size_t size;
  };

  Kind kind_;
  union {
    bool bool_;
    char char_;
    long long signed_;
    unsigned long long unsigned_;
    float float_;
    double double_;
    long double longDouble_;
    Text string_;
    const void* pointer_;
  };
};

// A format string checked at compile time: braces balance and the replacement fields match the arguments.
// The fields themselves ("{}", "{:.1f}", "{0}") follow the formatting library's syntax.
template <class... A>
class LogFormat {
 public:
  template <class S>
  requires std::is_convertible_v<const S&, std::string_view>
  consteval LogFormat(const S& text) : text_(text) {  // implicit: a string literal is passed
    Check(text_, sizeof...(A));
  }
  std::string_view text() const { return text_; }

 private:
  // Not constexpr: reaching it during constant evaluation is the compile error.
  static void FormatStringError(const char*) {}

  static constexpr void Check(std::string_view text, std::size_t arguments) {
    std::size_t automatic = 0;
    std::size_t highest = 0;
    bool numbered = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '}') {
        if (i + 1 < text.size() && text[i + 1] == '}') {
          ++i;
          continue;
        }
        FormatStringError("unmatched '}' in a log format string");
      }
      if (text[i] != '{') continue;
      if (i + 1 < text.size() && text[i + 1] == '{') {
        ++i;
        continue;
      }
      const std::size_t close = text.find('}', i);
      if (close == std::string_view::npos) FormatStringError("unmatched '{' in a log format string");
      std::size_t index = 0;
      std::size_t j = i + 1;
      bool hasIndex = false;
      for (; j < close && text[j] >= '0' && text[j] <= '9'; ++j) {
        index = index * 10 + static_cast<std::size_t>(text[j] - '0');
        hasIndex = true;
      }
      if (hasIndex) {
        numbered = true;
        if (index + 1 > highest) highest = index + 1;
      } else {
        ++automatic;
      }
      i = close;
    }
    if (numbered && automatic > 0) FormatStringError("a log format string mixes numbered and automatic fields");
    if (!numbered && automatic != arguments) FormatStringError("log format fields and arguments differ in number");
    if (numbered && highest > arguments) FormatStringError("a numbered log format field has no argument");
  }

  std::string_view text_;
};

// Takes a thread's log lines in place of the output while it is installed (LogCapture is one). Sinks nest: the
// innermost one installed on the calling thread receives each line.
class LogSink {
 public:
  // True when the line should go on to the output as well.
  virtual bool Receive(LogLevel level, std::string_view message) = 0;

 protected:
  LogSink() = default;
  ~LogSink() = default;
  LogSink(const LogSink&) = default;
  LogSink& operator=(const LogSink&) = default;
};

// Engine and game logging: one plain-text line per message on stderr, through spdlog.
// While a LogCapture is alive on the calling thread, messages go to it instead (see LogCapture.h).
// The plain overloads log their text as is; braces are only interpreted when arguments follow.
class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  // Printed at error level as "<context>: <what>", or "<what>" without a context.
  static void Exception(const std::exception& e, std::string_view context = {});
  // For places that must not throw (the end of a coroutine): logs `error` as above, or `unknownMessage` when it is
  // not a std::exception, and swallows any failure of the log itself.
  static void ExceptionNoThrow(const std::exception_ptr& error, std::string_view unknownMessage) noexcept;

  template <class... A>
  static void Info(LogFormat<std::type_identity_t<A>...> format, A&&... args) {
    Write(LogLevel::Info, Format(format.text(), {LogArg(args)...}));
  }
  template <class... A>
  static void Warning(LogFormat<std::type_identity_t<A>...> format, A&&... args) {
    Write(LogLevel::Warning, Format(format.text(), {LogArg(args)...}));
  }
  template <class... A>
  static void Error(LogFormat<std::type_identity_t<A>...> format, A&&... args) {
    Write(LogLevel::Error, Format(format.text(), {LogArg(args)...}));
  }

  static void Write(LogLevel level, std::string_view message);
  // For the calling thread; a sink is removed wherever it is in the stack, so they may end out of order.
  static void InstallSink(LogSink& sink);
  static void RemoveSink(LogSink& sink);
  // The formatted text; a field the arguments cannot fill (a wrong type for its format) is noted in the text.
  static std::string Format(std::string_view format, std::initializer_list<LogArg> args);
};

}  // namespace engine
