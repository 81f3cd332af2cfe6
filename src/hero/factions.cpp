#include <algorithm>

#include "hero/hero_data.h"

namespace {
void ChangeStanding(int& standing, int r) {
    // Widened first, so a huge change cannot overflow past the clamp.
    long long changed = static_cast<long long>(standing) + r;
    standing = static_cast<int>(std::clamp(changed, -100LL, 100LL));
}
}  // namespace

void Hero::Data::RedCommiteControl(int r) {
    ChangeStanding(redCommitte, r);
}

void Hero::Data::ConsignmentControl(int r) {
    ChangeStanding(consignment, r);
}

void Hero::Data::CommuneControl(int r) {
    ChangeStanding(commune, r);
}
