/*
 * Turns store entries into the JSON text of a save file, reads such a text back, and loads its
 * entries into a store. Parse runs its checks from an empty text through format and version to the
 * values and the hero, and stops at the first that fails, leaving the reason for ProblemText to
 * put into words. It hands over entries only after the last check, so a caller must look at the
 * problem before calling Replace, which deletes every stored key that the entries lack.
 */
#include "engine/store/save_file.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include "engine/json/parse_json.h"

namespace save_file {

namespace {

using json = nlohmann::ordered_json;

// Reads nothing but where a text stops being JSON: a file cut short stops at its end.
struct EndProbe : json::json_sax_t {
    // Stays 0 when the parse meets no error, which CutShort then takes as not cut.
    size_t errorAt = 0;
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
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        // Returning false ends the parse, so the position kept is that of the first error.
        errorAt = position;
        return false;
    }
};

bool CutShort(const std::string& text) {
    // Trailing blanks are left out: a string broken off before two line feeds fails at the first
    // of them, and must still count as cut.
    size_t end = text.find_last_not_of(" \t\r\n");
    EndProbe probe;
    std::string_view view(text);  // read as ParseJson reads, so the reader is built once
    // The final false stops the parse after the first whole value. Otherwise junk behind a
    // finished object, as in {}x, would fail at the last character and pass for a cut.
    json::sax_parse(view.begin(), view.end(), &probe, json::input_format_t::json, false);
    // errorAt counts characters read, while end is an index from 0. For {"a":1 the last index is 5
    // and the reader fails asking for a seventh character, so 7 > 5 means cut; {x} fails at 2, not
    // above its last index 2.
    return end != std::string::npos && probe.errorAt > end;
}

std::string Number(int n) {
    return std::to_string(n);
}

}  // namespace

std::string Write(const std::vector<StoreEntry>& entries, const std::string& gameVersion) {
    // One member a line, values as the store keeps them, so a person can read what moved.
    std::string text = "{\n  \"format\": " + json(kFormat).dump() +
                       ",\n  \"formatVersion\": " + Number(kFormatVersion) +
                       ",\n  \"gameVersion\": " + json(gameVersion).dump() + ",\n  \"values\": {";
    // Goes before each entry: a bare line break for the first, a comma and a line break for the
    // rest, so no comma trails the last.
    const char* between = "\n    ";
    for (const StoreEntry& entry : entries) {
        json value;
        if (const int* number = std::get_if<int>(&entry.value))
            value = *number;
        else
            value = std::get<std::string>(entry.value);
        text += between + json(entry.key).dump(-1, ' ', false, json::error_handler_t::replace) +
                ": " + value.dump(-1, ' ', false, json::error_handler_t::replace);
        between = ",\n    ";
    }
    // With no entries the opening brace is closed on its own line, giving "values": {}.
    text += entries.empty() ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

Read Parse(const std::string& text) {
    Read read;
    // Blank text is caught first, since the parser would only report it as broken JSON.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        read.problem = Problem::Empty;
        return read;
    }
    json file = ParseJson(text);
    if (file.is_discarded()) {
        // Broken JSON counts as a cut save only if the quoted format name is in it; a file that
        // ends before that name is reported as NotASave.
        bool ours = text.find(std::string("\"") + kFormat + "\"") != std::string::npos;
        read.problem = ours && CutShort(text) ? Problem::Truncated : Problem::NotASave;
        return read;
    }
    // value() throws on anything but an object, so the type is tested first. A missing "format"
    // gives null, which does not match.
    if (!file.is_object() || file.value("format", json()) != kFormat) {
        read.problem = Problem::NotASave;
        return read;
    }
    // Read before the version check, so that the message about another format can name the game
    // that made the file. A missing one is no problem.
    if (auto version = file.find("gameVersion"); version != file.end() && version->is_string())
        read.gameVersion = version->get<std::string>();
    auto format = file.find("formatVersion");
    if (format == file.end() || !format->is_number_integer() || *format != kFormatVersion) {
        read.problem = Problem::OtherFormat;
        // Only a number from 1 to 2147483647 is passed on; ProblemText shows "?" for a
        // formatVersion of 0.
        if (format != file.end() && format->is_number_integer() && *format > 0 &&
            *format <= INT32_MAX)
            read.formatVersion = format->get<int>();
        return read;
    }
    read.formatVersion = kFormatVersion;
    auto values = file.find("values");
    if (values == file.end() || !values->is_object()) {
        read.problem = Problem::NotASave;
        return read;
    }
    std::vector<StoreEntry> entries;
    for (const auto& [key, value] : values->items()) {
        if (value.is_string()) {
            entries.push_back({key, value.get<std::string>()});
        } else if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX) {
            entries.push_back({key, value.get<int>()});
        } else {
            // One bad value refuses the whole file: 1.5, true, null or 2147483648 ends here, with
            // its key kept for the message.
            read.problem = Problem::BadValue;
            read.badKey = key;
            return read;
        }
    }
    // Only the key's presence is required; what it holds is not checked here, and HeroName copes
    // with a value it cannot read.
    bool hero = false;
    for (const StoreEntry& entry : entries)
        hero = hero || entry.key == kHeroKey;
    if (!hero) {
        read.problem = Problem::NoHero;
        return read;
    }
    read.entries = std::move(entries);  // nlohmann keeps an object's members sorted by key
    return read;
}

std::string ProblemText(const Read& read, bool english) {
    const std::string made =
        read.gameVersion.empty()
            ? ""
            : (english ? " (made by Ashen " : " (из Ashen ") + read.gameVersion + ")";
    switch (read.problem) {
        case Problem::None:
            return "";
        case Problem::Empty:
            return english ? "The file is empty: it holds no saved game."
                           : "Файл пуст: в нём нет сохранения.";
        case Problem::NotASave:
            return english ? "This file is not a saved game of Ashen."
                           : "Это не файл сохранения Ashen.";
        case Problem::Truncated:
            return english ? "The saved game in this file is cut short: the file ends too soon."
                           : "Сохранение в этом файле обрывается: файл кончается раньше времени.";
        case Problem::OtherFormat: {
            std::string which = read.formatVersion ? Number(read.formatVersion) : "?";
            return english ? "This save is of format " + which + made +
                                 "; this game reads format " + Number(kFormatVersion) + " only."
                           : "Это сохранение формата " + which + made +
                                 "; эта игра читает только формат " + Number(kFormatVersion) + ".";
        }
        case Problem::BadValue:
            return english ? "The saved game in this file is damaged: \"" + read.badKey +
                                 "\" holds neither a text nor a whole number."
                           : "Сохранение в этом файле повреждено: в «" + read.badKey +
                                 "» не текст и не целое число.";
        case Problem::NoHero:
            return english ? "The saved game in this file holds no hero."
                           : "В этом сохранении нет героя.";
    }
    return "";
}

std::string HeroName(const std::vector<StoreEntry>& entries) {
    for (const StoreEntry& entry : entries) {
        if (entry.key != kHeroKey) continue;
        const std::string* text = std::get_if<std::string>(&entry.value);
        // A number under the hero key becomes null here and, like text that is no JSON object,
        // yields no name.
        json hero = text ? ParseJson(*text) : json();
        auto name = hero.is_object() ? hero.find("player_name") : hero.end();
        if (hero.is_object() && name != hero.end() && name->is_string())
            return name->get<std::string>();
    }
    return "";
}

bool Replace(Store& store, const std::vector<StoreEntry>& entries) {
    // All returns a vector of its own, so deleting keys during the loop does not disturb it. If
    // the store holds a and b and the entries are b and c, a is deleted here, then b and c are set
    // below.
    for (const StoreEntry& held : store.All()) {
        bool kept = false;
        for (const StoreEntry& entry : entries)
            kept = kept || entry.key == held.key;
        if (!kept) store.DeleteKey(held.key);
    }
    for (const StoreEntry& entry : entries) {
        if (const int* number = std::get_if<int>(&entry.value))
            store.SetInt(entry.key, *number);
        else
            store.SetString(entry.key, std::get<std::string>(entry.value));
    }
    // One Flush after all deletes and sets: BrowserStore holds them as pending and writes them as
    // a single record, so no half-replaced save is stored.
    store.Flush();
    // BrowserStore writes in the background, so true there means that no failed write is known
    // yet.
    return !store.Failing();
}

std::string ImportedNotice(const std::string& heroName, const std::string& from,
                           const std::string& keptAs) {
    // An empty name, as HeroName gives when it finds none, leaves a sentence about the hero
    // without quotes.
    std::string rus = heroName.empty() ? "Герой" : "Герой «" + heroName + "»";
    std::string eng = heroName.empty() ? "The hero" : "The hero \"" + heroName + "\"";
    rus += " загружен из " + from + ".";
    eng += " was imported from " + from + ".";
    // An empty keptAs means there is no kept save to tell of.
    if (!keptAs.empty()) {
        rus += " Прежнее сохранение оставлено как " + keptAs + ".";
        eng += " The save it replaced is kept as " + keptAs + ".";
    }
    return rus + "\n" + eng;
}

}  // namespace save_file
