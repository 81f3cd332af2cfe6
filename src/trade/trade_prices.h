#pragma once

// The trader asks 110 % and pays 40 % of an item's price, worked out in single precision
// with the float nearest each factor and cut toward zero: 100 gives 110 and 40, 1 gives 1
// and 0.
inline int BuyPriceOf(int price) {
    return static_cast<int>(static_cast<float>(price) * 1.1f);
}
inline int SellPriceOf(int price) {
    return static_cast<int>(static_cast<float>(price) * 0.4f);
}
