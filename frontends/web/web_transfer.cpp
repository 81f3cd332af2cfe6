// The page's side of moving a hero: the save as a file (the same as `ashen --export` writes),
// a file read with the same checks before anything changes, and the import itself. The
// page keeps the copy of the save it replaces and reloads, so the game's usual start-up
// reads what came in.
#include "frontends/web/web_transfer.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/store/save_file.h"
#include "engine/store/store.h"

namespace {

bool imported = false;
std::string answer;

// clang-format off
EM_JS(char*, TakeImportNotice, (), {
    const text = Module.importNotice;
    return text ? allocateUTF8(text) : 0;
});
// clang-format on

const char* Answer(const nlohmann::ordered_json& reply) {
    answer = reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return answer.c_str();
}

// The refusal when this tab cannot keep an import: another tab keeps the game, or the
// browser keeps nothing for the page ("" when it can).
std::string Unkept(bool english) {
    if (Store::Current().Lasting()) return "";
    return english ? "This tab keeps nothing (the game is open in another tab, or the browser "
                     "keeps nothing for it), so no save can be imported here."
                   : "Эта вкладка ничего не сохраняет (игра открыта в другой вкладке или браузер "
                     "ничего для неё не хранит), поэтому загрузить сохранение здесь нельзя.";
}

}  // namespace

bool SaveImported() {
    return imported;
}

void TellImportedSave() {
    char* text = TakeImportNotice();
    if (!text) return;
    Store& store = Store::Current();
    store.notice += (store.notice.empty() ? "" : "\n\n") + std::string(text);
    std::free(text);
}

extern "C" {

// The save as a file's text.
EMSCRIPTEN_KEEPALIVE const char* ashen_export_save() {
    answer = save_file::Write(Store::Current().All(), ASHEN_VERSION);
    return answer.c_str();
}

// Whether a file's text can be imported, changing nothing: {"ok":true,"hero":…,"replaces":…}
// (the name of the hero it would replace, or null), or {"ok":false,"problem":…} in the
// game's language.
EMSCRIPTEN_KEEPALIVE const char* ashen_read_save(const char* text, int english) {
    save_file::Read read = save_file::Parse(text);
    if (!read.Taken())
        return Answer({{"ok", false}, {"problem", save_file::ProblemText(read, english)}});
    if (std::string unkept = Unkept(english); !unkept.empty())
        return Answer({{"ok", false}, {"problem", unkept}});
    Store& store = Store::Current();
    nlohmann::ordered_json replaces;
    if (store.HasKey(save_file::kHeroKey)) replaces = save_file::HeroName(store.All());
    return Answer(
        {{"ok", true}, {"hero", save_file::HeroName(read.entries)}, {"replaces", replaces}});
}

// Puts the file's save in place of the game's and stops the game until the page reloads;
// answers what the next start tells (from: where it came from, keptAs: where the page kept
// the save it replaced, "" for none), or "" when the text cannot be imported.
EMSCRIPTEN_KEEPALIVE const char* ashen_import_save(const char* text, const char* from,
                                                   const char* keptAs) {
    save_file::Read read = save_file::Parse(text);
    answer = "";
    if (!read.Taken() || !Store::Current().Lasting()) return answer.c_str();
    imported = true;
    save_file::Replace(Store::Current(), read.entries);
    answer = save_file::ImportedNotice(save_file::HeroName(read.entries), from, keptAs);
    return answer.c_str();
}

}  // extern "C"
