#pragma once
// Runs fitsverify, the FITS checker of the people who keep the standard, on
// a file we wrote.

#include <cstdio>
#include <string>

namespace orvex::testing {

struct FitsVerifyReport {
    bool clean = false;  // no error and no warning
    std::string text;    // what fitsverify said
};

inline FitsVerifyReport FitsVerify(const std::string& path) {
    FitsVerifyReport report;
    const std::string command = "fitsverify -l '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {false, "fitsverify could not be started"};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) report.text += buffer;
    const int status = pclose(pipe);
    report.clean = status == 0 && report.text.find("Verification found 0 warning(s) and 0 error(s).") != std::string::npos;
    return report;
}

}  // namespace orvex::testing
