#pragma once
// Finds the lines of source text that write a field of a program-wide state
// struct: an assignment (compound ones too), an increment or decrement, a
// mutating member call (clear, fill, push_back, ...) or the destination of
// std::fill/copy/memcpy/memset. Reads, and passing a field by value or
// const reference, are not writes. Comments are skipped. A field passed by
// non-const reference is not seen: the owner's functions are the way in.

#include <filesystem>
#include <string>
#include <vector>

namespace orvex::testing {

struct SourceWrite {
    std::string file;  // relative to the source folder
    int line = 0;
    std::string text;
};

// The lines of `text` that write a field of `global`, numbered from 1.
std::vector<SourceWrite> WritesIn(const std::string& text, const std::string& global);

// Every write to `global` in the .h and .cpp files under `sourceDir` whose
// top folder is none of `owners` (a subsystem's qt/ folder is the
// subsystem's).
std::vector<SourceWrite> WritesOutsideOwners(const std::filesystem::path& sourceDir, const std::string& global,
                                             const std::vector<std::string>& owners);

}  // namespace orvex::testing
