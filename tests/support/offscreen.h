#pragma once

// Windows painted in memory only, for the tests and the tools that look at them.

namespace fondara {

/// Before the application is made: paints on one screen, by default of the size that the clerks'
/// screens have at least, 1366 × 768, or of the size that FONDARA_SCREEN gives, such as
/// "1280x1024". Qt's own default would be 800 × 600.
void paintOffscreen();

} // namespace fondara
