#include "items/item_kinds.h"

#include <nlohmann/json.hpp>

#include "items/backpack.h"
#include "items/body.h"
#include "items/consumables.h"
#include "items/head.h"
#include "items/stuff.h"
#include "items/weapon.h"

namespace {
template <class T>
std::unique_ptr<ItemMain> Make() {
    return std::make_unique<T>();
}

struct Kind {
    std::string_view types;
    std::unique_ptr<ItemMain> (*make)();
};

const Kind kKinds[] = {
    {"wepn", Make<Weapon>},  {"head", Make<Head>},   {"body", Make<Body>},
    {"bag", Make<Backpack>}, {"stuff", Make<Stuff>}, {"cons", Make<Consumables>},
};
}  // namespace

std::unique_ptr<ItemMain> MakeItemOfKind(std::string_view types) {
    for (const Kind& kind : kKinds) {
        if (kind.types == types) return kind.make();
    }
    return nullptr;
}

std::unique_ptr<ItemMain> RestoreItem(std::string_view text) {
    auto tree = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!tree.is_object()) return nullptr;
    auto types = tree.find("types");
    if (types == tree.end() || !types->is_string()) return nullptr;
    std::unique_ptr<ItemMain> item = MakeItemOfKind(types->get_ref<const std::string&>());
    if (item) item->FromJson(text);
    return item;
}
