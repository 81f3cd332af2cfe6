/*
 * Keeps one shared recipe set, created empty on first use.
 */
#include "trade/recipes.h"

Recipes& Recipes::Current() {
    static Recipes current;
    return current;
}
