#pragma once

// The caption of the main window and of every message box.
inline constexpr const char* kApplicationTitle = "Varnel's Pugnet Calculator v1.6.7";
