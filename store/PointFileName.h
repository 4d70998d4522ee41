#pragma once
// Where the end of a visit keeps its samples without writing over an earlier visit's file.

#include <filesystem>

namespace store {

// `wanted` if no file is there, else the first free of its stem numbered 1, 2, … ("Points1.txt").
std::filesystem::path freePointFilePath(const std::filesystem::path& wanted);

}  // namespace store
