// CAuthoringScene: a line-based parser that reports every problem with its line before building anything.
#include "tools/authoring_scene.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>

#include "engine/game_object.hpp"
#include "engine/regular_file.hpp"
#include "engine/world.hpp"
#include "game/levels/level_validator.hpp"
#include "model/level_codes.hpp"
#include "tools/buildjson.hpp"
#include "tools/level_brick.hpp"
#include "tools/level_level.hpp"

namespace {

// Turns scene text into engine objects in two passes, so that a scene with mistakes adds nothing
// to the world. Build feeds the lines to Parser, which splits each with Tokenise, checks its
// fields and its place, and appends a Node to a flat list. The parser's stack holds the indices of
// the open ancestors, which is how indentation becomes parent links. Problems go to the caller's
// list and parsing goes on, so one run can report many. Only when none was added does the second
// pass walk the nodes in order and create the objects.
enum class Kind { Export, Level, Brick, Object };

struct Node {
    Kind kind = Kind::Object;
    int32_t line = 0;
    size_t depth = 0;
    std::string name;
    engine::Vec2 position{};
    std::string shaceships;
    CBrick::COLOUR colour = CBrick::COLOUR::RED;
    bool small = false;
    std::vector<size_t> children;
    // An index into the parser's node list, empty for an unindented line. A parent is stored
    // before its children, so its index is smaller than theirs and Build can look up the parent
    // object right away.
    std::optional<size_t> parent;
};

// Both views point into the scene text, so a field is valid only while that text lives. Whatever a
// Node keeps is copied out of them.
struct Field {
    std::string_view key;
    std::string_view value;
};

// Splits the rest of a line into an optional leading quoted name and key=value fields.
bool Tokenise(std::string_view rest, std::optional<std::string>& name, std::vector<Field>& fields,
              std::string& error) {
    // The cursor is shared: both lambdas move it by reference. On failure the function returns
    // false with the reason in error, and the fields read so far are still in the vector.
    size_t pos = 0;
    auto skip = [&] {
        while (pos < rest.size() && rest[pos] == ' ') ++pos;
    };
    // Expects the cursor on the opening quote and leaves it just past the closing one. There is no
    // escape character, so the next quote ends the text.
    auto quoted = [&](std::string_view& out) {
        const size_t close = rest.find('"', pos + 1);
        if (close == std::string_view::npos) {
            error = "a quoted text is not closed";
            return false;
        }
        out = rest.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        return true;
    };
    skip();
    if (pos < rest.size() && rest[pos] == '"') {
        std::string_view text;
        if (!quoted(text)) return false;
        name = std::string(text);
    }
    for (skip(); pos < rest.size(); skip()) {
        const size_t eq = rest.find('=', pos);
        const size_t space = rest.find(' ', pos);
        // The equals sign must belong to this word, not to a later one. In "small x=1" the space
        // at 5 comes before the sign at 7, so "small" is reported instead of becoming part of a
        // key.
        if (eq == std::string_view::npos || (space != std::string_view::npos && space < eq)) {
            const std::string_view word =
                rest.substr(pos, space == std::string_view::npos ? space : space - pos);
            error = "\"" + std::string(word) + "\" is not a field of the form name=value";
            return false;
        }
        Field field{rest.substr(pos, eq - pos), {}};
        pos = eq + 1;
        if (pos < rest.size() && rest[pos] == '"') {
            if (!quoted(field.value)) return false;
            // A closing quote must be followed by a space or the end of the line. Otherwise
            // shaceships="BB"x=1 would be read as two fields.
            if (pos < rest.size() && rest[pos] != ' ') {
                error = "field " + std::string(field.key) + " has text after its closing quote";
                return false;
            }
        } else {
            // An unquoted value runs to the next space and may be empty, as in "_size=". Judging
            // the value is left to ReadFields.
            const size_t end = rest.find(' ', pos);
            field.value = rest.substr(pos, end == std::string_view::npos ? end : end - pos);
            pos = end == std::string_view::npos ? rest.size() : end;
        }
        fields.push_back(std::move(field));
    }
    return true;
}

std::optional<float> ParseCoordinate(std::string_view text) {
    if (!CLevelValidator::IsDecimal(text)) return std::nullopt;
    float value = 0.0f;
    // from_chars is locale-independent, unlike strtof.
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The end pointer must be reached because from_chars accepts a valid prefix: in fixed format
    // it stops at the e of 1e3. A number out of range sets ec, and isfinite refuses the "inf" and
    // "nan" spellings that from_chars knows.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

class Parser {
  public:
    Parser(std::vector<CSceneProblem>& problems, size_t lines) : problems_(problems) {
        // A line gives at most one node, so the line count is an upper bound and the list does not
        // reallocate while parsing.
        nodes_.reserve(lines);
    }

    void ParseLine(int32_t number, std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t indent = 0;
        while (indent < line.size() && line[indent] == ' ') ++indent;
        const std::string_view body = line.substr(indent);
        // Blank lines and comments leave before the indentation checks and before the stack is
        // touched, so they may stand at any indentation without closing the current parent.
        if (body.empty() || body.front() == '#') return;
        if (body.front() == '\t') return Problem(number, "indent with spaces, not tabs");
        if (indent % 2 != 0) return Problem(number, "indentation is not a multiple of two spaces");
        const size_t depth = indent / 2;
        // The stack holds one entry per open level of nesting. After a level line at two spaces it
        // has two entries, so four spaces (depth 2) make a child, while six (depth 3) have no
        // parent to hang on.
        if (depth > stack_.size()) return Problem(number, "indented deeper than one step under its parent");
        // Drops the previous sibling and everything below it, which leaves the parent on top.
        // CheckPlace and the linking further down both rely on this, so it has to happen before
        // them.
        stack_.resize(depth);

        const size_t keywordEnd = body.find(' ');
        const std::string_view keyword = body.substr(0, keywordEnd);
        const std::string_view rest = keywordEnd == std::string_view::npos ? "" : body.substr(keywordEnd);
        Node node;
        node.line = number;
        node.depth = depth;
        if (keyword == "export")
            node.kind = Kind::Export;
        else if (keyword == "level")
            node.kind = Kind::Level;
        else if (keyword == "brick")
            node.kind = Kind::Brick;
        else if (keyword == "object")
            node.kind = Kind::Object;
        else
            return Problem(
                number, "unknown object \"" + std::string(keyword) + "\" (export, level, brick or object)");

        std::optional<std::string> name;
        std::vector<Field>& fields = fields_;
        fields.clear();
        std::string error;
        if (!Tokenise(rest, name, fields, error)) return Problem(number, error);
        // Remembered so that the code below can tell whether this line added a problem, whatever
        // earlier lines did. Fields, place and name are all checked, so one line may report
        // several.
        const size_t problemsBefore = problems_.size();
        ReadFields(node, fields);
        CheckPlace(node);
        if (node.kind == Kind::Brick) {
            node.name = name.value_or("Brick");
        } else if (!name) {
            Problem(number, std::string(keyword) + " has no quoted name");
        } else {
            node.name = *name;
        }
        if (node.kind == Kind::Level && name) {
            if (!CLevelValidator::LevelNumber(node.name)) {
                // The set remembers names across the whole scene, and insert reports false for one
                // already there. Names are compared as text, so "Level1" and "Level001" count as
                // different.
                Problem(number, "level name \"" + node.name + "\" is not \"Level\" followed by digits");
            } else if (!levelNames_.insert(node.name).second) {
                Problem(number, "level name \"" + node.name + "\" is used twice");
            }
        }
        if (problems_.size() != problemsBefore) {
            // Keep the tree shape so that children of a bad line are still checked in place.
            node.kind = node.kind == Kind::Brick ? Kind::Object : node.kind;
        }
        const size_t index = nodes_.size();
        if (depth > 0) {
            // The stack top is the parent only until this node's own index is pushed below, so the
            // link is made first.
            node.parent = stack_.back();
            nodes_[stack_.back()].children.push_back(index);
        }
        nodes_.push_back(std::move(node));
        stack_.push_back(index);
    }

    void Finish() {
        if (exports_ == 0) Problem(0, "the scene has no export root (a line starting with export)");
    }

    const std::vector<Node>& Nodes() const { return nodes_; }

  private:
    void Problem(int32_t line, std::string what) { problems_.push_back({line, std::move(what)}); }

    void ReadFields(Node& node, const std::vector<Field>& fields) {
        // These flags record that a field was given, not that its value was good. A brick with
        // x=abc therefore gets the message about the number, but not a second one saying that x is
        // missing.
        bool hasColour = false, hasSize = false, hasX = false, hasY = false, hasShips = false;
        for (size_t i = 0; i < fields.size(); ++i) {
            const Field& field = fields[i];
            // Only the fields before this one are searched, so the first use of a key counts and
            // each later one is reported and skipped. The first value stays in the node.
            const bool repeated = std::any_of(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(i),
                                              [&](const Field& f) { return f.key == field.key; });
            if (repeated) {
                Problem(node.line, "field " + std::string(field.key) + " is given twice");
                continue;
            }
            if (field.key == "x" || field.key == "y") {
                (field.key == "x" ? hasX : hasY) = true;
                const auto value = ParseCoordinate(field.value);
                if (!value) {
                    Problem(node.line, "coordinate " + std::string(field.key) + "=" +
                                           std::string(field.value) + " is not a decimal number");
                    continue;
                }
                (field.key == "x" ? node.position.x : node.position.y) = *value;
            } else if (field.key == "_colour" && node.kind == Kind::Brick) {
                hasColour = true;
                if (const auto kind = CLevelCodes::BrickKindFromName(field.value)) {
                    node.colour = *kind;
                } else {
                    Problem(node.line, "unknown kind _colour=" + std::string(field.value));
                }
            } else if (field.key == "_size" && node.kind == Kind::Brick) {
                hasSize = true;
                if (field.value == "true" || field.value == "false") {
                    node.small = field.value == "true";
                } else {
                    Problem(node.line, "_size=" + std::string(field.value) + " is neither true nor false");
                }
            } else if (field.key == "shaceships" && node.kind == Kind::Level) {
                hasShips = true;
                node.shaceships = field.value;
                std::string why;
                if (!CLevelValidator::CheckSpaceships(field.value, why)) Problem(node.line, why);
            } else {
                Problem(node.line, "unknown field " + std::string(field.key));
            }
        }
        if (node.kind == Kind::Brick) {
            if (!hasColour) Problem(node.line, "brick has no _colour");
            if (!hasSize) Problem(node.line, "brick has no _size");
            if (!hasX) Problem(node.line, "brick has no x");
            if (!hasY) Problem(node.line, "brick has no y");
        }
        if (node.kind == Kind::Level && !hasShips)
            Problem(node.line, "level has no shaceships (use shaceships=\"\")");
    }

    void CheckPlace(const Node& node) {
        // With an empty stack there is no parent kind to read, so Object stands in and root
        // carries the real answer. The parent is the last entry because ParseLine has already cut
        // the stack to this line's depth.
        const Kind parent = stack_.empty() ? Kind::Object : nodes_[stack_.back()].kind;
        const bool root = stack_.empty();
        switch (node.kind) {
            case Kind::Export:
                if (!root) Problem(node.line, "the export root must not be indented");
                // Counted even when the export is misplaced, so an indented export is reported for
                // its indentation and Finish does not also say that there is none.
                if (++exports_ > 1) Problem(node.line, "a second export root");
                break;
            case Kind::Level:
                if (root || parent != Kind::Export)
                    Problem(node.line, "a level must sit directly under the export root");
                break;
            case Kind::Brick:
                if (root || parent != Kind::Level)
                    Problem(node.line, "a brick must sit directly under a level");
                break;
            case Kind::Object:
                break;
        }
    }

    std::vector<CSceneProblem>& problems_;
    std::vector<Field> fields_;  // reused from line to line
    std::vector<Node> nodes_;
    std::vector<size_t> stack_;
    std::set<std::string> levelNames_;
    int exports_ = 0;
};

}  // namespace

engine::GameObject* CAuthoringScene::Build(engine::World& world, std::string_view szText,
                                           std::vector<CSceneProblem>& problems) {
    Parser parser(problems, static_cast<size_t>(std::count(szText.begin(), szText.end(), '\n')) + 1);
    // The caller's list may already hold entries. Comparing sizes makes only the problems of this
    // text stop the build.
    const size_t before = problems.size();
    int32_t number = 0;
    // A newline at the very end adds no extra line: start then equals the size and the loop ends.
    // A last line without a newline is still parsed before the break.
    for (size_t start = 0; start < szText.size();) {
        const size_t end = szText.find('\n', start);
        parser.ParseLine(++number, szText.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    parser.Finish();
    if (problems.size() != before) return nullptr;

    const std::vector<Node>& nodes = parser.Nodes();
    std::vector<engine::GameObject*> objects(nodes.size(), nullptr);
    engine::GameObject* root = nullptr;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        // The parent's entry in objects is already filled, because nodes are stored in line order
        // and a parent's line comes first.
        engine::GameObject& object =
            world.createObject(node.name, node.parent ? objects[*node.parent] : nullptr);
        // The position is relative to the parent, so an offset on a level or on the export root
        // moves the bricks below it.
        object.setLocalPosition(node.position);
        objects[i] = &object;
        switch (node.kind) {
            case Kind::Export:
                object.addComponent<CBuildjson>();
                root = &object;
                break;
            case Kind::Level:
                object.addComponent<CLevelLevel>().shaceships = node.shaceships;
                break;
            case Kind::Brick: {
                CLevelBrick& brick = object.addComponent<CLevelBrick>();
                brick._colour = node.colour;
                brick._size = node.small;
                break;
            }
            case Kind::Object:
                break;
        }
    }
    // Not null here: the parser reports both a missing export and a second one, so exactly one
    // node has set it.
    return root;
}

engine::GameObject* CAuthoringScene::BuildFile(engine::World& world, const std::filesystem::path& path,
                                               std::vector<CSceneProblem>& problems) {
    std::string text;
    std::string why;
    if (!engine::readRegularFile(path, MAX_SCENE_FILE, text, why)) {
        problems.push_back({0, "cannot read the scene file: " + why});
        return nullptr;
    }
    return Build(world, text, problems);
}
