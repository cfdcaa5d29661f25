/*
 * Reads and writes line-based tables in binary mode, so no platform translates the line endings.
 */
#include "TableFile.h"

#include <fstream>

namespace levelgen {

std::optional<std::vector<std::string>> readTableFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

bool writeTableFile(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
    // Flushing first lets a failed open or a late write error show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace levelgen
