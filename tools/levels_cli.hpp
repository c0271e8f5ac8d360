// RunLevelsTool: the astrobrick-levels command line (export and check of authoring scenes and level tables).
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

/// Exit statuses of the tool.
enum class CLevelsToolStatus : int { OK = 0, BAD_INPUT = 1, BAD_USAGE = 2 };

/// Runs the tool on its arguments (without the program name): `export SCENE [-o FILE]`, `check FILE`,
/// `--help`. Results go to `out`; problems, one line each naming the file and line, go to `err`.
int RunLevelsTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

/// The check command on text already read (a level table or a scene, told apart by its first character);
/// `file` names it in the messages.
int CheckText(std::string_view file, std::string_view text, std::ostream& out, std::ostream& err);
