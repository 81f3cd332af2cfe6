#include "frontends/headless/headless.h"

#include <string>

#include "engine/platform/open_url.h"
#include "frontends/headless/operations.h"

namespace headless {

namespace {

// Longer lines are refused unread, so one line cannot exhaust memory.
constexpr size_t kMaxLineBytes = 1 << 20;

// False at the end of the input. A line past the limit keeps one byte more than it, so
// AnswerLine refuses it.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) return !line.empty();
        if (c == '\n') return true;
        if (line.size() <= kMaxLineBytes) line.push_back(static_cast<char>(c));
    }
}

// Copying and writing JSON recurse, so a deeply nested value could overflow the stack;
// no command needs more than a few levels.
constexpr int kMaxNesting = 64;

// Counts brackets in the raw text, before a nested value exists. The 64th open bracket passes, the
// 65th is refused.
bool NestedTooDeep(const std::string& line) {
    int depth = 0;
    bool inString = false;
    for (size_t at = 0; at < line.size(); ++at) {
        char c = line[at];
        if (inString) {
            // The byte after a backslash is skipped, so in "a\"[" the escaped quote does not end
            // the string and the bracket is not counted.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::string ArgumentList(const Operation& operation) {
    std::string list;
    for (std::string_view argument : operation.arguments)
        list += (list.empty() ? "" : ", ") + std::string(argument);
    return list.empty() ? "none" : list;
}

std::string OperationList() {
    std::string list;
    for (const Operation& operation : Operations())
        list += (list.empty() ? "" : ", ") + std::string(operation.name);
    return list;
}

Json Run(Session& session, const Json& request) {
    if (!request.is_object()) throw CommandError("a command is a JSON object");
    auto op = request.find("op");
    if (op == request.end() || !op->is_string())
        throw CommandError("a command needs \"op\", one of: " + OperationList());
    const std::string& name = op->get_ref<const std::string&>();
    const Operation* operation = FindOperation(name);
    if (!operation)
        throw CommandError("unknown op " + Quote(name) + "; the ops are: " + OperationList());
    for (const auto& [key, value] : request.items()) {
        if (key == "op" || key == "id") continue;
        bool known = false;
        for (std::string_view argument : operation->arguments)
            known = known || key == argument;
        if (!known)
            throw CommandError(Quote(name) + " takes no argument " + Quote(key) +
                               " (it takes: " + ArgumentList(*operation) + ")");
    }
    Json answer = {{"ok", true}};
    answer.update(operation->run(session, Command(request)));
    session.Settle();
    // What settling moved is reported as it now stands.
    if (answer.contains("tick")) answer.update(session.Progress());
    if (std::vector<std::string> opened = TakeKeptUrls(); !opened.empty())
        answer["opened"] = opened;
    return answer;
}

Json Error(const std::string& message) {
    return {{"ok", false}, {"error", message}};
}

Json Answer(Session& session, const std::string& line) {
    if (NestedTooDeep(line))
        return Error("JSON nested deeper than " + std::to_string(kMaxNesting) + " levels");
    // The JSON reader would take a NUL for the end of the text and obey what came before.
    if (size_t nul = line.find('\0'); nul != std::string::npos)
        return Error("a NUL byte at byte " + std::to_string(nul + 1) +
                     "; a command is one JSON object and nothing after it");
    Json request = ParseLine(line);
    if (request.is_discarded()) return Error("not JSON: " + line.substr(0, 80));
    Json answer;
    try {
        answer = Run(session, request);
    } catch (const CommandError& refusal) {
        answer = Error(refusal.what());
    } catch (const std::exception& failure) {
        // Not a refusal: the game failed while acting, so its state may have moved.
        answer = Error(std::string("internal error: ") + failure.what());
    }
    session.sounds.Collect();
    if (request.is_object() && request.contains("id")) answer["id"] = request["id"];
    return answer;
}

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> AnswerLine(Session& session, std::string_view line) {
    if (session.quit) return std::nullopt;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (Blank(line)) return std::nullopt;
    if (line.size() > kMaxLineBytes)
        return Error("line longer than " + std::to_string(kMaxLineBytes) + " bytes").dump();
    // Replaces bad UTF-8 from game texts rather than failing the answer.
    return Answer(session, std::string(line)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace headless

int RunHeadless(Engine& engine, VirtualClock& clock, std::istream& in, std::ostream& out) {
    using namespace headless;
    // Bots and tests never launch a browser on the host: an address is told in the answer.
    SetUrlOpener("");
    Session session{engine, clock,
                    SoundRecorder(dynamic_cast<NullAudioBackend*>(&AudioBackend::Current()))};
    session.Settle();
    // Whatever played while the scene was built belongs to the first "sounds" answer.
    session.sounds.Collect();
    std::string line;
    while (!session.quit && ReadLine(in, line)) {
        if (std::optional<std::string> answer = AnswerLine(session, line))
            out << *answer << '\n' << std::flush;
    }
    return 0;
}
