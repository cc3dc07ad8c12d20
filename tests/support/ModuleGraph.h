#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test {

// The include graph of a source tree, folded to modules: a module is the folder a file sits in (a `detail`
// folder counts as its parent's), so "engine/core/World.h" is in "engine/core" and "engine/EngineModule.h" in
// "engine". Only includes rooted at one of the scanned tops count.
class ModuleGraph {
 public:
  // Reads every .h and .cpp below root/<top> for each top (for example {"engine", "game"}).
  static ModuleGraph Scan(const std::filesystem::path& root, const std::vector<std::string>& tops);

  // Each loop as "a -> b -> a", with the include that makes each step; empty when the graph is one-way.
  std::vector<std::string> Cycles() const;
  // Includes of a module's detail/ folder from another module, as "file:line includes header".
  std::vector<std::string> DetailLeaks() const;
  // Includes of one header by another that the included one reaches back to through its own includes, as
  // "file:line includes header, which includes it back": a header must read without the one that includes it.
  std::vector<std::string> HeaderLoops() const;
  // Includes from a file under `from` of a header under `to` (an arrow that must not exist).
  std::vector<std::string> Includes(const std::string& from, const std::string& to) const;

  const std::map<std::string, std::set<std::string>>& edges() const { return edges_; }

 private:
  struct Include {
    std::string file;
    int line;
    std::string header;
  };
  std::map<std::string, std::set<std::string>> edges_;
  // The first include that makes each edge, for messages.
  std::map<std::pair<std::string, std::string>, Include> witness_;
  std::vector<Include> includes_;
};

std::string ModuleOf(const std::string& path);

}  // namespace test
