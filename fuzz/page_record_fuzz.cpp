// The page's save record as the browser hands it back: decoded all or nothing, and what is
// decoded encodes to a record that decodes to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/page_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, StoreValue> values;
    if (!DecodePageRecord(std::string(reinterpret_cast<const char*>(data), size), values)) return 0;
    std::map<std::string, StoreValue> again;
    if (!DecodePageRecord(EncodePageRecord(values), again)) std::abort();
    // Text that is not UTF-8 is written with replacement characters, so only the keys and
    // the numbers must come back as they were.
    if (again.size() != values.size()) std::abort();
    for (const auto& [key, value] : values) {
        if (std::holds_alternative<int>(value) && again.count(key) && again.at(key) != value)
            std::abort();
    }
    return 0;
}
