#include "colour/palette_editor.h"

namespace colour {

// The palette editor is not built yet; it returns at once and leaves the palette as it was.
void palette_editor(PaletteEditorItems&) {}

}  // namespace colour
