#include "content/json_file.h"

#include <fstream>
#include <sstream>

namespace content {
namespace {
// Reads nothing into memory; only notes the first syntax error with its place.
struct SyntaxCheck : nlohmann::json_sax<nlohmann::json> {
    std::string error;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& problem) override {
        error = problem.what();
        // "[json.exception.parse_error.101] parse error at line 3, ..." without the id.
        size_t idEnd = error.find("] ");
        if (idEnd != std::string::npos) error.erase(0, idEnd + 2);
        return false;
    }
};
}  // namespace

std::string Problem(const std::filesystem::path& file, const std::string& member,
                    const std::string& what) {
    return file.string() + ": " + member + ": " + what;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                           std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(Problem(file, "(file)", "cannot be read"));
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string contents = text.str();
    SyntaxCheck check;
    if (!nlohmann::json::sax_parse(contents, &check) || !check.error.empty()) {
        problems.push_back(Problem(file, "(file)", "invalid JSON: " + check.error));
        return std::nullopt;
    }
    return nlohmann::json::parse(contents, nullptr, false);
}

}  // namespace content
