/*
 * Switches a cover and gives the part under it the opposite state.
 */
#include "ui/cover.h"

void ShowCover(const Ref<Node>& cover, bool shown) {
    if (!cover) return;
    cover->SetActive(shown);
    if (auto* over = dynamic_cast<Cover*>(cover.get()); over && over->covered)
        over->covered->SetActive(!shown);
}
