// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Writes the icon group's images as the files that installers and the Windows build take, and
// the web page's icons into the folder's web/:
//   varnel_icons <folder>        (make icons: res/)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "packaging/icon_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::pair<std::string, IconFile>> files;
    for (IconFile& file : MainIconFiles()) {
        files.emplace_back(folder + "/" + file.name, std::move(file));
    }
    std::error_code ignored;  // a folder that cannot be made shows as a file that cannot be written
    std::filesystem::create_directories(folder + "/web", ignored);
    for (IconFile& file : WebIconFiles()) {
        files.emplace_back(folder + "/web/" + file.name, std::move(file));
    }
    for (const auto& [path, file] : files) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<std::streamsize>(file.bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "varnel_icons: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
