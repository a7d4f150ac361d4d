#pragma once

#include <string>

namespace brisquel {

// Where one file's pieces go: the output folder (as OutputFolder gives it) and, when the
// file keeps its place in a searched tree, its folder below the one searched, so that files
// of the same name in different folders never write into one folder.
std::string FileOutputFolder(const std::string& outputFolder, const std::string& subfolder);

// Makes `folder` and every missing folder above it. Empty when they all exist afterwards;
// otherwise the folder that could not be made and the system's reason.
std::string MakeFolderPath(const std::string& folder);

} // namespace brisquel
