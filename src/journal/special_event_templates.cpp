/*
 * Defines the special members where SpecialEventOption is a complete type, which the unique_ptr in
 * each choice needs for deletion, and holds the one shared set.
 */
#include "journal/special_event_templates.h"

#include "journal/special_event_option.h"

SpecialEventTemplates::SpecialEventTemplates() = default;
SpecialEventTemplates::SpecialEventTemplates(SpecialEventTemplates&&) noexcept = default;
SpecialEventTemplates& SpecialEventTemplates::operator=(SpecialEventTemplates&&) noexcept = default;
SpecialEventTemplates::~SpecialEventTemplates() = default;

SpecialEventTemplates& SpecialEventTemplates::Current() {
    static SpecialEventTemplates current;
    return current;
}
