#include "content/json_file.h"

#include <set>
#include <string_view>

#include "engine/json/parse_json.h"
#include "engine/platform/file_text.h"

namespace content {
namespace {
// A content file is a few dozen kilobytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 4 << 20;

// Builds the tree in the one reading, and notes on the way the first syntax error with its
// place, and every key written twice in one object (the reader would keep the last
// silently), with its path.
struct SyntaxCheck : json_parse::OrderedBuilder {
    std::string error;
    std::vector<std::string> repeated;  // the paths of repeated keys

    bool null() override { return Value() && OrderedBuilder::null(); }
    bool boolean(bool value) override { return Value() && OrderedBuilder::boolean(value); }
    bool number_integer(number_integer_t value) override {
        return Value() && OrderedBuilder::number_integer(value);
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Value() && OrderedBuilder::number_unsigned(value);
    }
    bool number_float(number_float_t value, const string_t& text) override {
        return Value() && OrderedBuilder::number_float(value, text);
    }
    bool string(string_t& value) override { return Value() && OrderedBuilder::string(value); }
    bool binary(binary_t& value) override { return Value() && OrderedBuilder::binary(value); }
    bool start_object(std::size_t size) override {
        Value();
        levels_.push_back({false, 0, {}, {}});
        return OrderedBuilder::start_object(size);
    }
    bool key(string_t& name) override {
        Level& level = levels_.back();
        level.key = name;
        if (!level.keys.insert(name).second) repeated.push_back(Path());
        return OrderedBuilder::key(name);
    }
    bool end_object() override {
        levels_.pop_back();
        return OrderedBuilder::end_object();
    }
    bool start_array(std::size_t size) override {
        Value();
        levels_.push_back({true, -1, {}, {}});
        return OrderedBuilder::start_array(size);
    }
    bool end_array() override {
        levels_.pop_back();
        return OrderedBuilder::end_array();
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& problem) override {
        error = problem.what();
        // "[json.exception.parse_error.101] parse error at line 3, ..." without the id.
        size_t idEnd = error.find("] ");
        if (idEnd != std::string::npos) error.erase(0, idEnd + 2);
        return false;
    }

private:
    struct Level {
        bool array;
        long index;  // of the element being read, in an array
        std::set<std::string> keys;
        std::string key;  // being read, in an object
    };
    // Every value moves an array on to its next element.
    bool Value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    // As the problems name members: items[3].price.
    std::string Path() const {
        std::string path;
        for (const Level& level : levels_) {
            if (level.array) {
                path += "[" + std::to_string(level.index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + level.key;
            }
        }
        return path;
    }
    std::vector<Level> levels_;
};

// Why the path cannot be read as a content file, or nothing when it can: only a regular file
// of a sane size is opened, so a folder, a FIFO or a device cannot hang or flood the game.
std::string NotAFile(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return "cannot be read: there is no such file";
    if (error) return "cannot be read: " + error.message();
    switch (status.type()) {
        case fs::file_type::regular:
            break;
        case fs::file_type::directory:
            return "is a folder, not a file";
        case fs::file_type::fifo:
            return "is a FIFO, not a file";
        case fs::file_type::block:
        case fs::file_type::character:
            return "is a device, not a file";
        default:
            return "is not a regular file";
    }
    std::uintmax_t size = fs::file_size(file, error);
    if (error) return "cannot be read: " + error.message();
    if (size > kMaxFileBytes) {
        return "is " + std::to_string(size) + " bytes, more than the " +
               std::to_string(kMaxFileBytes) + " a content file may have";
    }
    return {};
}
}  // namespace

std::string Problem(const std::filesystem::path& file, const std::string& member,
                    const std::string& what) {
    return file.string() + ": " + member + ": " + what;
}

std::optional<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path& file,
                                                   std::vector<std::string>& problems) {
    if (std::string wrong = NotAFile(file); !wrong.empty()) {
        problems.push_back(Problem(file, "(file)", wrong));
        return std::nullopt;
    }
    std::optional<std::string> text = ReadFileText(file);
    if (!text) {
        problems.push_back(Problem(file, "(file)", "cannot be read"));
        return std::nullopt;
    }
    const std::string& contents = *text;
    // The JSON reader takes a NUL for the end of the text and would keep what came before.
    if (size_t nul = contents.find('\0'); nul != std::string::npos) {
        problems.push_back(Problem(file, "(file)",
                                   "holds a NUL byte at byte " + std::to_string(nul + 1) +
                                       "; a content file is JSON text and nothing after it"));
        return std::nullopt;
    }
    SyntaxCheck check;
    std::string_view view(contents);  // read as ParseJson reads, so the reader is built once
    if (!nlohmann::ordered_json::sax_parse(view.begin(), view.end(), &check) ||
        !check.error.empty()) {
        problems.push_back(Problem(file, "(file)", "invalid JSON: " + check.error));
        return std::nullopt;
    }
    for (const std::string& path : check.repeated)
        problems.push_back(Problem(file, path, "written twice in one object"));
    if (!check.repeated.empty()) return std::nullopt;
    return std::move(check.root);
}

}  // namespace content
