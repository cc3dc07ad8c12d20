#pragma once

#include <cstddef>

namespace game::ListExtensions {

// True when 0 <= index < the list's size.
template <class List>
bool HasValidIndex(const List& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace game::ListExtensions
