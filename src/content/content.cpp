#include "content/content.h"

#include "content/item_content.h"
#include "items/item_templates.h"

namespace content {

std::filesystem::path DefaultDir() {
    return std::filesystem::path(ASHEN_SOURCE_DIR) / "content";
}

bool Load(const std::filesystem::path& dir, std::vector<std::string>& problems) {
    size_t before = problems.size();
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        problems.push_back(dir.string() + ": (folder): is not a folder");
        return false;
    }
    ItemTemplates items;
    LoadItems(dir, items, problems);
    if (problems.size() != before) return false;
    items.KeepContentTexts();
    ItemTemplates::Current() = std::move(items);
    return true;
}

int CheckCommand(const std::filesystem::path& dir, std::ostream& out) {
    std::vector<std::string> problems;
    if (Load(dir, problems)) {
        out << "content OK\n";
        return 0;
    }
    for (const std::string& problem : problems)
        out << problem << '\n';
    return 1;
}

}  // namespace content
