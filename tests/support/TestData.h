#pragma once
// Expected texts kept as files under tests/data: the lines a report must hold, written
// out literally (UTF-8, one line of the report per line of the file), so that a test
// compares against an approved text and never against text the code under test built.
// Plain C++, for the GoogleTest and the Qt Test executables alike.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace rockpile::testdata {

// The lines of tests/data/`name`. A missing file ends the test run: every comparison
// after it would fail for the wrong reason.
inline std::vector<std::string> DataLines(const std::string& name)
{
    std::ifstream file(std::string(ROCKPILE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    if (!file) {
        std::cerr << "test data file missing: " << name << '\n';
        std::abort();
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

}  // namespace rockpile::testdata
