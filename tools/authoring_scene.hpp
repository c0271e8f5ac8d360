// CAuthoringScene: reads the text form of an authoring scene and builds its object tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

/// One problem in a scene file, with its 1-based line (0 when it concerns the whole file).
struct CSceneProblem {
    int32_t nLine = 0;
    std::string szWhat;
};

/// The text format, one scene object per line, children indented two spaces under their parent:
///
///     # comment
///     export "Levels"                                   -> an object with CBuildjson
///       level "Level001" shaceships="BB"                -> an object with CLevelLevel
///         brick _colour=RED _size=false x=-2.8 y=4.8    -> an object with CLevelBrick
///       object "Notes" x=0.0 y=0.0                      -> a plain object (the export skips it)
///
/// Names are double-quoted; a brick's name is optional (the export renames bricks). x and y are the local
/// position (default 0) and are decimal numbers with a '.' whatever the locale. `_colour` is a kind name
/// (RED .. TIMER, BLANK, STONE2 and STONE3 are read but cannot be exported), `_size` is true (small) or
/// false (big). A level sits directly under the one export root and a brick directly under a level; level
/// names are "Level" followed by digits, each used once.
class CAuthoringScene {
  public:
    /// Bytes of a scene file read at most: a hundred levels of a thousand bricks each, with room to spare.
    static constexpr size_t MAX_SCENE_FILE = 8 * 1024 * 1024;

    /// Parses the text; when there is no problem, builds the objects in `world` and returns the export root
    /// (it carries a CBuildjson). With problems nothing is built and nullptr is returned.
    static engine::GameObject* Build(engine::World& world, std::string_view szText,
                                     std::vector<CSceneProblem>& problems);
    /// Reads a file (a regular file of at most MAX_SCENE_FILE bytes) and builds it; a file that cannot be
    /// read is one problem at line 0 saying why.
    static engine::GameObject* BuildFile(engine::World& world, const std::filesystem::path& path,
                                         std::vector<CSceneProblem>& problems);
};
