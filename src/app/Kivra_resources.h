#pragma once

// Registers the compiled-in resources (images, built-in settings, language table,
// help page). The resources live in a static library, so they must be pulled in
// explicitly before the first ":/" path is used. Safe to call more than once.
void kivraInitResources();
