// A worn or carried item as the store holds it: any kind, any text. What is restored is of a
// kind the game has, within the item ranges, and writes back a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "items/item_kinds.h"
#include "items/item_main.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RestoredItem restored =
        RestoreItem(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!restored.item) return 0;
    if (restored.item->weight < 0 || restored.item->price < 0) std::abort();
    RestoredItem again = RestoreItem(restored.item->ToJson());
    if (!again.item || !again.problems.empty() || !SameStoredFields(*restored.item, *again.item))
        std::abort();
    return 0;
}
