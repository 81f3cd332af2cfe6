// In a browser an outside address opens in a new tab that has no hold on the game's page.
#include <emscripten.h>

#include "engine/platform/open_url.h"

namespace {
// clang-format off
EM_JS(void, OpenInNewTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on
}  // namespace

// With "noopener" the browser does not say whether the tab opened, so this cannot fail.
bool OpenUrl(const std::string& url, std::function<void()>) {
    OpenInNewTab(url.c_str());
    return true;
}

// A page starts no program: there is no opener to choose and nothing is kept.
void SetUrlOpener(std::string) {}

std::vector<std::string> TakeKeptUrls() {
    return {};
}
