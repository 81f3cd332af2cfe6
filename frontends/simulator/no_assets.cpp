#include "frontends/simulator/no_assets.h"

#include <stdlib.h>

#include <string>

#include "engine/assets/assets.h"

namespace simulator {

NoAssets::NoAssets() : saved_(Assets::Root()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ashen-no-assets-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
        empty_ = pattern;
        Assets::SetRoot(empty_);
    }
}

NoAssets::~NoAssets() {
    Assets::SetRoot(saved_);
    std::error_code error;
    if (!empty_.empty()) std::filesystem::remove(empty_, error);
}

}  // namespace simulator
