/*
 * Ties each op name to the arguments it takes and the handler that runs it. Run looks a request up
 * here through FindOperation and refuses arguments its row does not list, so a handler that reads
 * a new one needs it added to the table.
 */
#include "frontends/headless/operations.h"

namespace headless {

namespace {
Json Quit(Session& session, const Command&) {
    session.quit = true;
    return Json::object();
}
}  // namespace

const std::vector<Operation>& Operations() {
    // Built on the first call and kept, so pointers from FindOperation stay valid.
    static const std::vector<Operation> operations = {
        {"tick", {"count"}, Tick},
        {"frames", {"count"}, Frames},
        {"seconds", {"seconds"}, Seconds},
        {"press", {"path"}, Press},
        {"release", {"path"}, Release},
        {"click", {"path"}, Click},
        {"hold", {"path", "ticks"}, Hold},
        {"set", {"path", "value"}, Set},
        {"type", {"path", "text"}, Type},
        {"close", {}, Close},
        {"screen", {"hidden"}, Screen},
        {"popups", {}, Popups},
        {"hero", {}, Hero},
        {"store", {}, StoreDump},
        {"sounds", {}, Sounds},
        {"quit", {}, Quit},
    };
    return operations;
}

const Operation* FindOperation(std::string_view name) {
    for (const Operation& operation : Operations()) {
        if (name == operation.name) return &operation;
    }
    return nullptr;
}

}  // namespace headless
