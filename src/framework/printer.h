#pragma once

class QPrinter;

namespace fondara {

class Desk;

/// The workstation's printer, as "Seite einrichten..." has left it. It lasts as long as `desk`.
QPrinter& printerOf(Desk& desk);

void showPageSetup(Desk& desk);

} // namespace fondara
