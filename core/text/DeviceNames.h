#pragma once

#include <string_view>

namespace core {

// Whether Windows takes the file name `name` for one of its devices, in every folder: CON, PRN,
// AUX, NUL, COM0 to COM9 and LPT0 to LPT9 (with ¹, ² and ³ among the digits), CONIN$ and CONOUT$,
// in either case and with any extension, blanks before the extension too ("nul.txt", "Con .csv").
bool IsWindowsDeviceName(std::string_view name);

}  // namespace core
