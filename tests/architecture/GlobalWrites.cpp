/*
 * Builds one regular expression per global that matches writes to its fields, then applies it line
 * by line to source text. WritesIn checks a single text. WritesOutsideOwners walks a source tree,
 * skips every file whose top folder is an owner, labels each match with its path relative to the
 * tree and returns the matches sorted by file, then line. Before matching, each line loses
 * everything from its first "//". Lines that do not contain "global." never reach the regex.
 */
#include "architecture/GlobalWrites.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <tuple>

namespace orvex::testing {
namespace {

// What follows the name: the field and any members or indices below it.
std::string FieldOf(const std::string& global) {
    // The leading group lets the global begin the line or follow any character except a word
    // character, '.', '>' or ':'. So mainDisplay, other.display, p->display and x::display never
    // match. After the field, any chain of [index] or .member follows; "display.rows[3]" matches
    // in full.
    return R"((^|[^\w.>:]))" + global + R"(\.\w+(\s*\[[^\]]*\]|\.\w+)*)";
}

std::regex WriteRule(const std::string& global) {
    const std::string field = FieldOf(global);
    // (?!=) stops "==" from counting. '<', '>' and '!' are not in the operator set, so "<=", ">="
    // and "!=" fail. "<<=" matches through the "<<" branch.
    const std::string assigned = field + R"(\s*([-+*/%|&^]|<<|>>)?=(?!=))";
    // Post-increment follows the whole field path. Pre-increment only needs "++display." or
    // "--display." with no guard before it.
    const std::string stepped = field + R"(\s*(\+\+|--))" + "|" + R"((\+\+|--)\s*)" + global + R"(\.)";
    // Greedy field matching backs off one member, so "display.history.clear(" matches with history
    // as the field and clear as the call.
    const std::string mutated =
        field + R"(\.(assign|push_back|emplace_back|pop_back|clear|resize|fill|swap|insert|erase|append)\s*\()";
    // For copy, the global must start the last argument before ");". "std::copy(a, b,
    // display.pixels.begin());" matches. "std::copy(display.pixels.begin(), display.pixels.end(),
    // out);" does not, because ", out" holds no "display.".
    const std::string destination = R"(\b(fill|fill_n|memset|memcpy)\s*\(\s*&?)" + global + R"(\.)" + "|" +
                                    R"(\bcopy(_n)?\s*\([^;]*,\s*&?)" + global + R"(\.[^,]*\)\s*;)";
    return std::regex(assigned + "|" + stepped + "|" + mutated + "|" + destination);
}

std::string WithoutComment(const std::string& line) {
    // Cutting here removes a trailing comment such as "// then display.zoom = 2" before any match
    // is tried.
    const auto at = line.find("//");
    return at == std::string::npos ? line : line.substr(0, at);
}

std::vector<SourceWrite> WritesByRule(const std::string& text, const std::string& global, const std::regex& rule) {
    std::vector<SourceWrite> writes;
    std::istringstream lines(text);
    std::string line;
    // Numbering advances on every line, skipped ones included, so the numbers are true line
    // numbers.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string code = WithoutComment(line);
        // Most lines do not name the global at all: no need to run the rule.
        if (code.find(global + ".") == std::string::npos) continue;
        // The file is left empty for the caller to fill in. The stored text is the whole line,
        // comment included.
        if (std::regex_search(code, rule)) writes.push_back({"", number, line});
    }
    return writes;
}

}  // namespace

std::vector<SourceWrite> WritesIn(const std::string& text, const std::string& global) {
    return WritesByRule(text, global, WriteRule(global));
}

std::vector<SourceWrite> WritesOutsideOwners(const std::filesystem::path& sourceDir, const std::string& global,
                                             const std::vector<std::string>& owners) {
    // The rule is built once and reused for every file in the tree.
    const std::regex rule = WriteRule(global);
    std::vector<SourceWrite> writes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const std::filesystem::path relative = entry.path().lexically_relative(sourceDir);
        // The first component of the relative path is the top folder. So "imaging/qt/View.cpp"
        // counts as imaging's, and a file directly under sourceDir counts as its own file name.
        const std::string folder = relative.begin()->string();
        if (std::find(owners.begin(), owners.end(), folder) != owners.end()) continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        for (SourceWrite write : WritesByRule(text.str(), global, rule)) {
            // generic_string always uses '/' separators, whatever the platform.
            write.file = relative.generic_string();
            writes.push_back(std::move(write));
        }
    }
    // Sorting by file, then line, makes the output independent of directory iteration order.
    std::sort(writes.begin(), writes.end(),
              [](const SourceWrite& a, const SourceWrite& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
    return writes;
}

}  // namespace orvex::testing
