#pragma once

#include "ui/message.h"

// Gives a popup template its title, quality line, body and close button, wired to the
// popup's fields, and hides it: a template is never shown itself.
void AddPopupParts(Message& popup);
