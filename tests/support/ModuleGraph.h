#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test {

// The include graph of a source tree, folded to modules. A module is a folder right below a scanned top, with
// everything under it ("engine/core/World.h" is in "engine/core", "game/Gameplay/Spawning/Wave.h" in
// "game/Gameplay"), or the top itself for the files right in it ("engine/EngineModule.h" is in "engine"). A
// deeper folder is a module of its own only when named in `subModules` ("game/Gameplay/Gathering"). A `detail`
// folder always belongs to the module above it. Only includes rooted at one of the scanned tops count.
class ModuleGraph {
 public:
  // Reads every .h and .cpp below root/<top> for each top (for example {"engine", "game"}).
  static ModuleGraph Scan(const std::filesystem::path& root, const std::vector<std::string>& tops,
                          const std::set<std::string>& subModules = {});

  // Each loop as "a -> b -> a", with the include that makes each step; empty when the graph is one-way.
  std::vector<std::string> Cycles() const;
  // Includes of a module's detail/ folder from another module, as "file:line includes header".
  std::vector<std::string> DetailLeaks() const;
  // Includes of one header by another that the included one reaches back to through its own includes, as
  // "file:line includes header, which includes it back": a header must read without the one that includes it.
  std::vector<std::string> HeaderLoops() const;
  // Includes from a file under `from` of a header under `to` (an arrow that must not exist).
  std::vector<std::string> Includes(const std::string& from, const std::string& to) const;
  // Every module that holds a scanned file.
  std::set<std::string> Modules() const;

  const std::map<std::string, std::set<std::string>>& edges() const { return edges_; }

 private:
  struct Include {
    std::string file;
    int line;
    std::string header;
  };
  std::string ModuleOf(const std::string& path) const;

  std::set<std::string> subModules_;
  std::map<std::string, std::set<std::string>> edges_;
  // The first include that makes each edge, for messages.
  std::map<std::pair<std::string, std::string>, Include> witness_;
  std::vector<Include> includes_;
};

// The modules an architecture document lists: the first cell of each row of the tables that follow an
// "Engine:" or "Game:" line, every name in backquotes. "core" under "Engine:" is "engine/core",
// "Gameplay/Gathering" under "Game:" is "game/Gameplay/Gathering", and a name rooted at the top
// ("engine/EngineModule") stands for the files right in it, the module "engine".
std::set<std::string> DocumentedModules(const std::filesystem::path& document);

}  // namespace test
