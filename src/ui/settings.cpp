/*
 * Holds the one shared Settings, created on the first call of Current.
 */
#include "ui/settings.h"

Settings& Settings::Current() {
    static Settings current;
    return current;
}
