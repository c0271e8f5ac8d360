// Reading files that come from outside: regular files only, never blocking, never larger than a cap.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// ---- What is at a path ----

/// "a named pipe", "a folder", "a character device", ... for what stat() finds at path (following
/// symbolic links); empty when it is a regular file or nothing is there.
std::string nonRegularKind(const std::filesystem::path& path);

// ---- Whole-file reads ----

/// Reads the whole regular file at path into text when it holds at most maxBytes. Opens without blocking,
/// so a named pipe with no writer cannot hang the caller, and stops reading one byte past the cap, so
/// /dev/zero or a huge file cannot exhaust memory. False with a short reason in why ("it is a named pipe,
/// not a regular file", "it is larger than 4 MiB", the system's error text).
bool readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                     std::string& why);

/// "4 MiB", "64 KiB" or "512 bytes": a cap as people read it.
std::string byteSize(std::size_t bytes);

}  // namespace engine
