#pragma once

#include <string>
#include <vector>

// Files created through open() in this process since the last Take(), with the mode they were asked for.
namespace OpenRecorder {

struct Creation
{
    std::string path;
    unsigned mode = 0;
};

std::vector<Creation> Take();

} // namespace OpenRecorder
