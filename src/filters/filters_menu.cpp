#include "filters/filters_menu.h"

namespace filters {

// The Filters menu is not built yet; it returns at once and changes nothing.
void filters_menu(FiltersItems&) {}

}  // namespace filters
