#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// One named value a toggle button offers.
template <class T>
struct ToggleOption {
  std::string name;
  T value{};

  const std::string& Name() const { return name; }
  const T& Value() const { return value; }

  friend bool operator==(const ToggleOption&, const ToggleOption&) = default;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("value", value);
  }
};

// A button that cycles through named values; its press is bound to Toggle in content.
template <class T>
class ToggleButton : public engine::Component {
 public:
  // Editor fields.
  engine::Ref<engine::Text> text;
  std::vector<ToggleOption<T>> toggleOptions;

  engine::Event<const ToggleOption<T>&> onOptionSelected;

  const std::optional<ToggleOption<T>>& CurrentOption() const { return currentOption; }

  // Makes `option` current, shows its name and reports it.
  void SelectOption(const ToggleOption<T>& option) {
    // An option of the list is remembered by its place, which is how Toggle finds the next one.
    const ToggleOption<T>* first = toggleOptions.data();
    currentIndex = (!toggleOptions.empty() && &option >= first && &option < first + toggleOptions.size())
                       ? std::optional<std::size_t>(static_cast<std::size_t>(&option - first))
                       : std::nullopt;
    currentOption = option;
    if (text) text->SetText(option.Name());
    onOptionSelected.Invoke(*currentOption);
  }

  // The first option of that value, else the first option; with no options only a warning.
  void SelectOptionOrDefault(const T& option) {
    for (const ToggleOption<T>& candidate : toggleOptions) {
      if (candidate.Value() == option) {
        SelectOption(candidate);
        return;
      }
    }
    if (toggleOptions.empty()) {
      engine::Log::Warning("No toggle options available to select.");
      return;
    }
    SelectOption(toggleOptions.front());
  }

  // The option after the current one, the first after the last. A current option no longer in the list
  // counts as the first.
  void Toggle() {
    if (!currentOption) {
      engine::Log::Warning("No current option selected. Please select an option first.");
      return;
    }
    if (toggleOptions.empty()) return;
    std::size_t index = 0;
    if (currentIndex && *currentIndex < toggleOptions.size() && toggleOptions[*currentIndex] == *currentOption) {
      index = *currentIndex;
    }
    SelectOption(toggleOptions[(index + 1) % toggleOptions.size()]);
  }

  template <class V>
  void Reflect(V& v) {
    v("text", text);
    v("toggleOptions", toggleOptions);
    v.Method("Toggle", &ToggleButton::Toggle);
  }

 protected:
  ToggleButton() = default;

 private:
  std::optional<ToggleOption<T>> currentOption;
  std::optional<std::size_t> currentIndex;
};

// The frame-rate choice of the settings window.
class IntegerToggleButton final : public ToggleButton<int> {
 public:
  template <class V>
  void Reflect(V& v) {
    ToggleButton<int>::Reflect(v);
  }
};

}  // namespace game
