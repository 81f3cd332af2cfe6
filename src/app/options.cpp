/*
 * Turns the command line into an Options value or a UsageError, and builds the help text from the
 * same table. kFlags has a row per flag with what it takes and what it does; ParseOptions walks
 * the arguments, finds the row, settles where the value comes from and hands both to ApplyFlag. A
 * refusal travels back as a string and ends the parse, so a half-filled Options never reaches the
 * caller. Flags that clash are checked after the loop, so their order on the command line does not
 * matter.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <sstream>
#include <string_view>

namespace {

// Decides what ParseOptions does with the next argument: Nothing leaves it alone and refuses
// "=value" too, Value must find one, OptionalValue takes one only if it does not look like a flag.
enum class Takes { Nothing, Value, OptionalValue };

// Returns the refusal, or nothing when the value was taken.
using Apply = std::optional<std::string> (*)(Options&, const std::optional<std::string>&);

// A flag that only sets a bool needs no function of its own. The value is false for one that turns
// something off, as --no-mouse does to a member that starts true.
struct Switch {
    bool Options::*member;
    bool value;
};
using PathMember = std::optional<std::filesystem::path> Options::*;

struct Flag {
    const char* name;
    const char* shortName;  // "" when it has none
    Takes takes;
    const char* valueName;
    const char* help;
    std::variant<Switch, PathMember, Apply> effect;
};

std::optional<std::string> Seed(Options& options, const std::optional<std::string>& value) {
    // Every character a digit: "12abc" or " 7" is a typo, not a seed.
    uint64_t seed = 0;
    bool digits =
        value && !value->empty() && value->find_first_not_of("0123456789") == std::string::npos;
    // from_chars stops at the first character it cannot use and still reports success, so the
    // digit check must come first. After it only overflow can fail: 18446744073709551616, one past
    // the largest seed, is refused. Leading zeros are fine: "007" is 7.
    if (!digits ||
        std::from_chars(value->data(), value->data() + value->size(), seed).ec != std::errc())
        return "--seed needs a whole number from 0 to 18446744073709551615, not \"" +
               value.value_or("") + "\"";
    options.seed = seed;
    return std::nullopt;
}

std::optional<std::string> CheckContent(Options& options, const std::optional<std::string>& value) {
    // No value at all is fine and leaves checkContentDir unset; "--check-content=" gives an empty
    // value and is refused.
    if (value && value->empty()) return "--check-content needs a non-empty path when given one";
    options.checkContent = true;
    if (value) options.checkContentDir = *value;
    return std::nullopt;
}

// A whole number from min to max, or the refusal that names the flag.
std::optional<std::string> WholeNumber(const char* flag, const std::optional<std::string>& value,
                                       int min, int max, int& into) {
    int number = 0;
    bool digits =
        value && !value->empty() && value->find_first_not_of("0123456789") == std::string::npos;
    // A number too big for int and one outside min to max get the same refusal: "--jobs 1025" and
    // "--jobs 99999999999" both name 1 to 1024. The number is read into a local, so a refusal
    // leaves the setting as it was.
    if (!digits ||
        std::from_chars(value->data(), value->data() + value->size(), number).ec != std::errc() ||
        number < min || number > max)
        return std::string(flag) + " needs a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", not \"" + value.value_or("") + "\"";
    into = number;
    return std::nullopt;
}

std::optional<std::string> Simulate(Options& options, const std::optional<std::string>& value) {
    options.simulate = true;
    return WholeNumber("--simulate", value, 1, 1000000, options.simulation.lives);
}

std::optional<std::string> Jobs(Options& options, const std::optional<std::string>& value) {
    return WholeNumber("--jobs", value, 1, 1024, options.simulation.jobs);
}

std::optional<std::string> MaxTurns(Options& options, const std::optional<std::string>& value) {
    return WholeNumber("--max-turns", value, 1, 10000000, options.simulation.maxTurns);
}

std::optional<std::string> MaxDays(Options& options, const std::optional<std::string>& value) {
    return WholeNumber("--max-days", value, 1, 100000, options.simulation.maxDays);
}

// "naive", "careful", or both as "naive,careful"; given again, it adds to the list.
std::optional<std::string> Policy(Options& options, const std::optional<std::string>& value) {
    std::string_view list = value ? std::string_view(*value) : std::string_view();
    // The test is "at most the size", so the piece after a last comma is looked up even when it is
    // empty. In "naive,careful" (13 characters) comma is 5, then 13 because min replaces npos;
    // start goes 0, 6, 14, and the loop ends after two pieces.
    for (size_t start = 0; start <= list.size();) {
        size_t comma = std::min(list.find(',', start), list.size());
        std::optional<simulator::PolicyName> policy =
            simulator::PolicyNamed(list.substr(start, comma - start));
        if (!policy)
            return "--policy needs naive, careful or naive,careful, not \"" + value.value_or("") +
                   "\"";
        options.simulation.policies.push_back(*policy);
        start = comma + 1;
    }
    return std::nullopt;
}

std::optional<std::string> Json(Options& options, const std::optional<std::string>&) {
    options.simulation.json = true;
    return std::nullopt;
}

// Csv and Svg fill members of the nested simulation settings, which a PathMember of Options cannot
// point at, so they share this check instead.
std::optional<std::string> OutputFile(const char* flag, const std::optional<std::string>& value,
                                      std::optional<std::filesystem::path>& into) {
    if (!value || value->empty()) return std::string(flag) + " needs a non-empty path";
    into = *value;
    return std::nullopt;
}

std::optional<std::string> Csv(Options& options, const std::optional<std::string>& value) {
    return OutputFile("--csv", value, options.simulation.csv);
}

std::optional<std::string> Svg(Options& options, const std::optional<std::string>& value) {
    return OutputFile("--svg", value, options.simulation.svg);
}

// UsageText prints the rows in this order. Names and short names must differ from row to row,
// because FindFlag returns the first match.
const Flag kFlags[] = {
    {"--help", "-h", Takes::Nothing, "", "show this help and exit", Switch{&Options::help, true}},
    {"--version", "-V", Takes::Nothing, "", "show the version and exit",
     Switch{&Options::version, true}},
    {"--headless", "", Takes::Nothing, "",
     "play through JSON lines on stdin and stdout (docs/automation.md)",
     Switch{&Options::headless, true}},
    {"--data-dir", "", Takes::Value, "DIR", "keep the save in DIR (default $XDG_DATA_HOME/ashen)",
     &Options::dataDir},
    {"--memory-store", "", Takes::Nothing, "", "keep nothing: the save lives in memory only",
     Switch{&Options::memoryStore, true}},
    {"--content", "", Takes::Value, "DIR", "play the content in DIR instead of the game's own",
     &Options::contentDir},
    {"--seed", "", Takes::Value, "N", "make the run repeatable", Seed},
    {"--log", "", Takes::Value, "FILE", "append the developer log to FILE", &Options::logFile},
    {"--no-mouse", "", Takes::Nothing, "", "terminal: keyboard only, leave the mouse alone",
     Switch{&Options::mouse, false}},
    {"--no-sound", "", Takes::Nothing, "", "terminal: play no sound",
     Switch{&Options::sound, false}},
    {"--check-content", "", Takes::OptionalValue, "[DIR]",
     "check the content (DIR, or the folder in use) and exit", CheckContent},
    {"--export", "", Takes::Value, "FILE", "write the saved game to FILE and exit (docs/saves.md)",
     &Options::exportFile},
    {"--import", "", Takes::Value, "FILE",
     "put the saved game in FILE in place of the one kept, then play", &Options::importFile},
    {"--yes", "", Takes::Nothing, "", "with --import or --export: replace without asking",
     Switch{&Options::yes, true}},
    {"--simulate", "", Takes::Value, "LIVES",
     "play LIVES whole lives by a policy and sum them up (docs/balance.md)", Simulate},
    {"--policy", "", Takes::Value, "P", "simulate: naive, careful (default) or naive,careful",
     Policy},
    {"--jobs", "", Takes::Value, "N", "simulate: lives played at once (default: processors)", Jobs},
    {"--max-turns", "", Takes::Value, "N", "simulate: end a life after N turns (10000)", MaxTurns},
    {"--max-days", "", Takes::Value, "N", "simulate: end a life after N in-game days (365)",
     MaxDays},
    {"--json", "", Takes::Nothing, "", "simulate: end with the figures as one JSON line", Json},
    {"--csv", "", Takes::Value, "FILE", "simulate: write one row per life to FILE", Csv},
    {"--svg", "", Takes::Value, "FILE", "simulate: draw the survival curve to FILE", Svg},
};

std::optional<std::string> ApplyFlag(const Flag& flag, Options& options,
                                     const std::optional<std::string>& value) {
    if (auto* set = std::get_if<Switch>(&flag.effect)) {
        options.*(set->member) = set->value;
        return std::nullopt;
    }
    if (auto* path = std::get_if<PathMember>(&flag.effect)) {
        // Catches "--data-dir=" and an empty argument from the shell: ParseOptions makes sure that
        // a value is there, not that it has text in it.
        if (!value || value->empty()) return std::string(flag.name) + " needs a non-empty path";
        options.*(*path) = *value;
        return std::nullopt;
    }
    return std::get<Apply>(flag.effect)(options, value);
}

const Flag* FindFlag(std::string_view name) {
    for (const Flag& flag : kFlags) {
        // The short name counts only when the row has one. Otherwise an empty argument, which
        // ParseOptions looks up when it follows "--data-dir", would match the first row without a
        // short name.
        if (name == flag.name || (flag.shortName[0] && name == flag.shortName)) return &flag;
    }
    return nullptr;
}

// Without an "=" find gives npos and substr returns the whole argument, so "--seed=5" and "--seed"
// both give "--seed".
std::string OptionName(const std::string& argument) {
    return argument.substr(0, argument.find('='));
}

// A lone "-" is not a flag, so ParseOptions calls it an unexpected argument and not an unknown
// option.
bool LooksLikeFlag(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-';
}

}  // namespace

// Parsing does not stop at --help: "--help --nonsense" is still refused. A flag given twice is
// applied twice, so "--log a --log b" keeps b.
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        size_t equals = argument.find('=');
        std::string name = OptionName(argument);
        const Flag* flag = LooksLikeFlag(argument) ? FindFlag(name) : nullptr;
        if (!flag) {
            if (!LooksLikeFlag(argument))
                return UsageError{"unexpected argument \"" + argument + "\""};
            return UsageError{"unknown option \"" + name + "\""};
        }
        std::optional<std::string> value;
        // Only the first "=" splits, so "--log=a=b" names the file "a=b". This form can also pass
        // a value that is itself a flag's name, as in "--log=--yes".
        if (equals != std::string::npos) {
            if (flag->takes == Takes::Nothing)
                return UsageError{std::string(flag->name) + " takes no value"};
            value = argument.substr(equals + 1);
        } else if (flag->takes == Takes::Value && at + 1 < arguments.size() &&
                   !FindFlag(OptionName(arguments[at + 1]))) {
            // "--seed -5" gives -5, which the flag then refuses for what it is.
            value = arguments[++at];
        } else if (flag->takes == Takes::OptionalValue && at + 1 < arguments.size() &&
                   !LooksLikeFlag(arguments[at + 1])) {
            value = arguments[++at];
        } else if (flag->takes == Takes::Value) {
            // Reached when nothing follows or when a known flag does: "--seed --yes" is answered
            // with "--seed needs N".
            return UsageError{std::string(flag->name) + " needs " + flag->valueName};
        }
        if (auto refusal = ApplyFlag(*flag, options, value)) return UsageError{*refusal};
    }
    if (options.exportFile && options.importFile)
        return UsageError{"--export and --import cannot be given together"};
    if (options.exportFile && options.memoryStore)
        return UsageError{"--export reads the save of --data-dir; --memory-store holds none"};
    if (options.simulate && (options.exportFile || options.importFile || options.headless))
        return UsageError{
            "--simulate plays lives of its own; it takes no --export, --import or "
            "--headless"};
    // The settings are compared with fresh ones, so the parser keeps no record of which of these
    // flags were given.
    if (!options.simulate && options.simulation != simulator::Settings{})
        return UsageError{
            "--policy, --jobs, --max-turns, --max-days, --json, --csv and --svg "
            "go with --simulate LIVES"};
    return options;
}

std::variant<Options, UsageError> ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return ParseOptions(arguments);
}

std::string UsageText() {
    std::ostringstream text;
    text << "Usage: ashen [options]\n"
            "Ashen, a text-driven survival role-playing game.\n\n";
    for (const Flag& flag : kFlags) {
        std::string left = (flag.shortName[0] ? std::string(flag.shortName) + ", " : "    ") +
                           flag.name + (flag.valueName[0] ? std::string(" ") + flag.valueName : "");
        // setw holds for one item only, so it is set again on each row. The longest left part,
        // "--check-content [DIR]" after four spaces, has 25 characters; one longer than 26 would
        // not be cut but would push its help out of line.
        text << "  " << std::left << std::setw(26) << left << " " << flag.help << "\n";
    }
    return text.str();
}
