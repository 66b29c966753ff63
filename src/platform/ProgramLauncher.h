#pragma once
// Starting a helper program and leaving it to run on its own (the print
// program). The program is looked for beside the running one first, where it
// is installed, then on the search path. The helper is not waited for and
// outlives us; it is never a child we must reap.

#include <functional>
#include <string>
#include <vector>

namespace orvex {

// The full path of `program` beside the running executable or on PATH, or
// "" when there is none that may be run. A name with a '/' is taken as it
// stands.
std::string FindProgram(const std::string& program);

// Starts `program` with `args`, detached, its input from /dev/null. True
// when it was started; false when it could not be found or run.
bool StartDetached(const std::string& program, const std::vector<std::string>& args);

// Tests see what would be started instead of starting it (nullptr restores
// the real launcher).
using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& args)>;
void SetLauncherForTests(Launcher launcher);

}  // namespace orvex
