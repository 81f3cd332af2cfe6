#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct ItemTemplates;

namespace content {

// Reads the six item files and the start equipment of dir into templates, adding every
// problem found. The templates are complete only when no problem was added.
void LoadItems(const std::filesystem::path& dir, ItemTemplates& templates,
               std::vector<std::string>& problems);

// The same read a file at a time, so that a page can draw between them: the six item files,
// then the start equipment. Every file is read whatever the files before it held.
class ItemsLoading {
public:
    ItemsLoading(std::filesystem::path dir, ItemTemplates& templates,
                 std::vector<std::string>& problems);
    ~ItemsLoading();
    // Reads the next file; false when every file has been read.
    bool Step();

private:
    struct Read;
    std::filesystem::path dir_;
    ItemTemplates& templates_;
    std::vector<std::string>& problems_;
    std::unique_ptr<Read> read_;
};

}  // namespace content
