#pragma once

namespace tavori {

// The program speaks Japanese, so the desktop's own dialogs and buttons it
// shows (file, font, colour and printer choosers, message box buttons) do so
// too, whatever the locale. Returns false when the toolkit's Japanese texts
// are not installed; the dialogs then stay in the toolkit's own language.
bool installDesktopTranslation();

} // namespace tavori
