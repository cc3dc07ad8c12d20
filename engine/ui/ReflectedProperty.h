#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class JsonReader;
class JsonWriter;

// A reflected field that goes through a getter and a setter, for values a widget keeps in step with others
// (a slider's clamped value, a rectangle's anchored position):
//   ReflectedProperty<float> value([this] { return value_; }, [this](float v) { SetValue(v); });
//   v("value", value);
// The reader and writer are template parameters so this header stays free of the JSON machinery; they are
// the real ones wherever Reflect is instantiated with them.
template <class T>
class ReflectedProperty {
 public:
  ReflectedProperty(std::function<T()> get, std::function<void(const T&)> set)
      : get_(std::move(get)), set_(std::move(set)) {}

  T Get() const { return get_(); }
  void Set(const T& value) const { set_(value); }

  template <class Context, class Value, class Reader = JsonReader>
  void ReadContent(Context& context, const Value& value, const std::string& path) {
    T read = get_();
    Reader::Read(context, value, read, path);
    set_(read);
  }
  template <class Context, class Writer = JsonWriter>
  auto WriteContent(Context& context) const {
    return Writer::Write(context, get_(), std::string());
  }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
};

}  // namespace engine
