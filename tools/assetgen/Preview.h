#pragma once

#include <string>
#include <vector>

#include "Atlas.h"

// Contact sheets for review: every picture of a set as a thumbnail with its name.

namespace assetgen {

platform::Image contactSheet(const std::string& title, const std::vector<NamedImage>& pictures);

}  // namespace assetgen
