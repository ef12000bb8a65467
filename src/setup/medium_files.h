// setup/medium_files.h
//
// The names the installer relies on: on the medium (the extractor and the
// archives beside the setup program) and in the program directory after
// unpacking. The medium's build (cmake/Medium.cmake) writes exactly these.

#pragma once
#include <string_view>

namespace setup {

inline constexpr std::string_view kExtractor = "LHA";
inline constexpr std::string_view kArchiveExtension = ".LZH";  // any case

inline constexpr std::string_view kAreaFile = "PLAN.BER";
inline constexpr std::string_view kGermanCalendar = "D_BRDKAL.DK3";
inline constexpr std::string_view kAustrianCalendar = "D_AKAL.DK3";
inline constexpr std::string_view kSwissCalendar = "D_CHKAL.DK3";
inline constexpr std::string_view kActiveCalendar = "D_Kal.DK3";
inline constexpr std::string_view kPlanner = "kdw";
inline constexpr std::string_view kDocumentation = "KORDAVIN.HTM";
inline constexpr std::string_view kIcon = "kordavin.svg";

}  // namespace setup
