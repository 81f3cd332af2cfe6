#include "frontends/terminal/draw/text.h"

// Display widths come from the C library, which needs a UTF-8 locale before any test runs.
namespace {
const bool kUtf8 = EnsureUtf8Locale();
}
