#pragma once

namespace Nerlo {

// Light or dark: what the theme draws with, and what the desktop's own setting asks for.
enum class Appearance { light, dark };

} // namespace Nerlo
