#pragma once
// The colours the controls take (0x00BBGGRR, as the caption and fill colours are stored)
// and the font most captions use.

#include <QString>
#include <cstdint>

namespace common {

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kDarkRed = 0x000080;
inline constexpr uint32_t kGreen = 0x00FF00;
inline constexpr uint32_t kYellow = 0x00FFFF;
inline constexpr uint32_t kLightCyan = 0xFFFF80;

inline const QString kSong = QStringLiteral("宋体");

}  // namespace common
