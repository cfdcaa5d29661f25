#pragma once

#include <optional>
#include <string>
#include <vector>

// The committed text form of a table: one string per line, in table order.

namespace levelgen {

std::optional<std::vector<std::string>> readTableFile(const std::string& path);
bool writeTableFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace levelgen
