// The Windows font names that settings and the original's defaults carry, mapped to Debian
// fonts, so that text looks and measures the same whatever the local fontconfig prefers.
#pragma once

namespace kes {

// Arial -> Liberation Sans (metric-compatible); MS Sans Serif, Tahoma, Trebuchet MS ->
// DejaVu Sans; Lucida Console -> DejaVu Sans Mono. Call once at start, after the
// QGuiApplication exists and before anything draws text.
void InstallFontSubstitutions();

}  // namespace kes
