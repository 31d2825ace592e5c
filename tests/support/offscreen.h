#pragma once

// Windows painted in memory only, for the tests and the tools that look at them.

namespace fondara {

/// Before the application is made: paints on one screen of the size that FONDARA_SCREEN gives,
/// such as "1280x1024", or else of 1920 × 1080, on which every window opens at its own size, the
/// main window at the 1366 × 728 that it takes on a clerk's screen of 1366 × 768. Qt's own
/// default would be 800 × 600, which the windows are now made to fit.
void paintOffscreen();

} // namespace fondara
