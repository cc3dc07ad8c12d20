/*
 * Reads the quoted #include lines of a source tree and answers questions about which modules
 * depend on which. Scan fills two records in one pass: a flat list of the counted includes, and
 * the edges between modules with one example include for each edge. Cycles and Modules work from
 * the edges, while DetailLeaks, HeaderLoops and Includes go through the flat list because they
 * report single includes. DocumentedModules stands apart from the graph and turns a document's
 * tables into module names of the same form, so the two sets can be compared.
 */
#include "tests/support/ModuleGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

namespace test {

// Walks the folders from the top down and keeps the deepest one that counts. With
// "game/Gameplay/Gathering" in subModules_, a file in that folder belongs to it; without the entry
// the answer stays at "game/Gameplay". A bare file name has no folder and gives an empty string.
std::string ModuleGraph::ModuleOf(const std::string& path) const {
  std::string folder;
  std::string module;
  int depth = 0;
  for (const auto& part : std::filesystem::path(path).parent_path()) {
    // A detail folder belongs to the module above it.
    if (part == "detail") break;
    folder += (depth > 0 ? "/" : "") + part.generic_string();
    if (depth <= 1 || subModules_.count(folder)) module = folder;
    ++depth;
  }
  return module;
}

std::set<std::string> DocumentedModules(const std::filesystem::path& document) {
  std::ifstream in(document);
  const std::regex quoted("`([^`]+)`");
  std::set<std::string> modules;
  std::string top;
  bool inTable = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line == "Engine:" || line == "Game:") {
      top = line == "Engine:" ? "engine" : "game";
      inTable = false;
      continue;
    }
    if (top.empty()) continue;
    if (line.rfind('|', 0) != 0) {
      // The table ends at the first line of text after its rows.
      if (inTable && !line.empty()) top.clear();
      continue;
    }
    inTable = true;
    // Without a second bar, find returns npos and the cell runs to the end of the line.
    const std::string firstCell = line.substr(1, line.find('|', 1) - 1);
    for (std::sregex_iterator it(firstCell.begin(), firstCell.end(), quoted), end; it != end; ++it) {
      const std::string name = (*it)[1];
      modules.insert(name.rfind(top + "/", 0) == 0 ? top : top + "/" + name);
    }
  }
  return modules;
}

ModuleGraph ModuleGraph::Scan(const std::filesystem::path& root, const std::vector<std::string>& tops,
                              const std::set<std::string>& subModules) {
  ModuleGraph graph;
  // Must be set before the first ModuleOf call below, which reads it.
  graph.subModules_ = subModules;
  const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::filesystem::path> files;
  for (const std::string& top : tops) {
    if (!std::filesystem::exists(root / top)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order. Sorting keeps the messages, and the include chosen as
  // witness for each edge, the same from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string rel = std::filesystem::relative(file, root).generic_string();
    const std::string from = graph.ModuleOf(rel);
    // Creates the entry even if no edge follows, so a module that includes nothing from elsewhere
    // still appears in Modules.
    graph.edges_[from];
    std::ifstream in(file);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
      ++lineNumber;
      std::smatch match;
      if (!std::regex_search(text, match, includeLine)) continue;
      const std::string header = match[1];
      const bool scanned = std::any_of(tops.begin(), tops.end(),
                                       [&](const std::string& top) { return header.rfind(top + "/", 0) == 0; });
      if (!scanned) continue;
      graph.includes_.push_back({rel, lineNumber, header});
      const std::string to = graph.ModuleOf(header);
      // No module gets an edge to itself. The path search in Cycles counts on this: its last step
      // back to the start comes from a different module.
      if (to == from) continue;
      graph.edges_[from].insert(to);
      graph.witness_.try_emplace({from, to}, Include{rel, lineNumber, header});
    }
  }
  return graph;
}

std::vector<std::string> ModuleGraph::Cycles() const {
  // Tarjan's strongly connected components; each component of more than one module is a loop.
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> components;
  int counter = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = counter++;
    stack.push_back(v);
    onStack.insert(v);
    auto it = edges_.find(v);
    if (it != edges_.end()) {
      for (const std::string& w : it->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    // low[v] is the oldest index found reachable from v among modules still on the stack. If it is
    // older than v, v belongs to a component whose root is further down, and stays on the stack
    // until that root is done.
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.push_back(w);
    } while (w != v);
    if (component.size() > 1) components.push_back(component);
  };
  for (const auto& [module, targets] : edges_) {
    if (!index.count(module)) visit(module);
  }

  std::vector<std::string> out;
  for (auto& component : components) {
    std::sort(component.begin(), component.end());
    const std::set<std::string> members(component.begin(), component.end());
    // One concrete loop through the component's first module: a shortest path back to it.
    const std::string start = component.front();
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> frontier{start};
    std::string last;
    // Searches breadth first, inside the component only, until some module points back to the
    // start. For a -> b -> c -> a it records b from a and c from b, then finds a among the targets
    // of c and sets last to c. One loop is reported per component, even if it holds several.
    while (!frontier.empty() && last.empty()) {
      std::vector<std::string> next;
      for (const std::string& v : frontier) {
        for (const std::string& w : edges_.at(v)) {
          if (!members.count(w)) continue;
          if (w == start) {
            last = v;
            break;
          }
          if (cameFrom.try_emplace(w, v).second) next.push_back(w);
        }
        if (!last.empty()) break;
      }
      frontier = std::move(next);
    }
    std::vector<std::string> path{start};
    // Follows cameFrom backwards, inserting right behind the start so that the order comes out
    // forwards: {a}, {a, c}, {a, b, c}, and then the closing a.
    for (std::string v = last; v != start; v = cameFrom.at(v)) path.insert(path.begin() + 1, v);
    path.push_back(start);
    std::string text;
    for (std::size_t i = 0; i < path.size(); ++i) text += (i ? " -> " : "") + path[i];
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      const Include& why = witness_.at({path[i], path[i + 1]});
      text += "\n    " + why.file + ":" + std::to_string(why.line) + " includes " + why.header;
    }
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> ModuleGraph::DetailLeaks() const {
  std::vector<std::string> out;
  for (const Include& include : includes_) {
    if (include.header.find("/detail/") == std::string::npos) continue;
    if (ModuleOf(include.header) == ModuleOf(include.file)) continue;
    out.push_back(include.file + ":" + std::to_string(include.line) + " includes " + include.header);
  }
  return out;
}

std::set<std::string> ModuleGraph::Modules() const {
  std::set<std::string> out;
  for (const auto& [module, targets] : edges_) out.insert(module);
  return out;
}

std::vector<std::string> ModuleGraph::HeaderLoops() const {
  std::map<std::string, std::vector<std::string>> byHeader;
  for (const Include& include : includes_) {
    if (include.file.ends_with(".h")) byHeader[include.file].push_back(include.header);
  }
  // Depth-first search over header includes; seen stops it from circling in a loop that does not
  // contain the target. Paths are compared as text, so an include matches a file only when written
  // relative to the scanned root.
  const auto reaches = [&](const std::string& from, const std::string& target) {
    std::set<std::string> seen{from};
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
      const std::string at = todo.back();
      todo.pop_back();
      if (at == target) return true;
      const auto it = byHeader.find(at);
      if (it == byHeader.end()) continue;
      for (const std::string& next : it->second) {
        if (seen.insert(next).second) todo.push_back(next);
      }
    }
    return false;
  };
  std::vector<std::string> out;
  for (const Include& include : includes_) {
    if (!include.file.ends_with(".h") || !reaches(include.header, include.file)) continue;
    out.push_back(include.file + ":" + std::to_string(include.line) + " includes " + include.header +
                  ", which includes it back");
  }
  return out;
}

std::vector<std::string> ModuleGraph::Includes(const std::string& from, const std::string& to) const {
  std::vector<std::string> out;
  for (const Include& include : includes_) {
    // The added slash keeps "game/Game" from matching files under "game/Gameplay".
    if (include.file.rfind(from + "/", 0) == 0 && include.header.rfind(to + "/", 0) == 0) {
      out.push_back(include.file + ":" + std::to_string(include.line) + " includes " + include.header);
    }
  }
  return out;
}

}  // namespace test
